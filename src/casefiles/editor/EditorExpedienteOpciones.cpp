// The case-file editor's procedure documents, options drop-down, states and
// mandate: the document button (its dispatch by procedure kind, its caption
// and its drawing), the document openers with the header checks first, the
// fees line of transfers and registrations through the lines record, the
// options offered by kind and their actions, the required-documents panel,
// the presentation-date rule of state 6 and the mandate button's cycle.
//
// Nothing here processes pending events: the view repaints when it is shown
// the screen. Every error of the drop-down's two handlers is reported.

#include "casefiles/routines/ModExpeVarios.h"
#include "casefiles/editor/EditorExpediente.h"

#include "casefiles/editor/ComunEditor.h"
#include "casefiles/routines/DocumentosGestion.h"
#include "db/Database.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/ModFacExpComun.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/RutComu.h"
#include "seam/MessageSeam.h"

#include <QDateTime>
#include <exception>
#include <limits>

namespace casefiles {

using namespace comun;

namespace {

bool vacia(const QDate& d) { return !d.isValid() || d.year() <= 1900; }

// A whole number as the drop-down's actions read the boxes; a text that is
// none stops the action with its message.
struct NoEsNumero {
  QString texto;
};
std::int32_t entero(const QString& caja, const QString& texto) {
  bool ok = false;
  const qlonglong n = texto.trimmed().toLongLong(&ok);
  if (!ok || n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    throw NoEsNumero{caja + " \"" + texto + u("\" no es un número válido.")};
  return static_cast<std::int32_t>(n);
}

}  // namespace

// ---- rules without a database ---------------------------------------------------------

QString EditorExpediente::CaptionGestion(int tipo) {
  switch (tipo) {
    case 1: return u("T&ransferencia <F5>");
    case 2: return u("&Prorroga <F5>");
    case 3: return u("Matr&iculación <F5>");
    case 4: return u("Ba&ja <F5>");
    case 5: return u("Duplicad&o <F5>");
    case 6: return u("Tar&J. Trans. <F5>");
    case 7:
    case 8:
    case 11: return u("S.&Visado Merc <F5>");
    case 9: return u("Solici&tud Datos <F5>");
    case 10: return u("T. &Trans. (Nueva) <F5>");
    case 12: return u("Canje P.Conduc <F5>");
    case 13: return u("S. Lic. Ciclomotor <F5>");
    case 14: return u("S. Cuest &Varias <F5>");
    case 15: return u("Dup. Per. Circul. <F5>");
    case 16: return u("Informe Vehículos <F5>");
    case 17: return u("N. Alta / Rehab. <F5>");
    case 18: return u("Permiso temporal <F5>");
    case 19: return u("N. Cond. Habitual <F5>");
    default: return {};
  }
}

QString EditorExpediente::TipoModelo620(const QString& provincia) {
  static const QStringList galicia = {"27", "15", "32", "36"}, castilla = {"13", "02", "16", "19", "45"};
  if (galicia.contains(provincia)) return QStringLiteral("G");
  if (castilla.contains(provincia)) return QStringLiteral("CM");
  return QStringLiteral("R");
}

int EditorExpediente::CodigoPlataforma(int tipo) { return tipo == 1 ? 2 : (tipo == 3 || tipo == 4) ? tipo : 0; }

std::array<bool, 9> EditorExpediente::OpcionesOfrecidas(int tipo, const QString& provincia, bool clienteOurense,
                                                        const QString& nif) {
  std::array<bool, 9> o;
  o.fill(true);
  const auto oculta = [&](std::initializer_list<int> opciones) {
    for (int n : opciones) o[size_t(n - 1)] = false;
  };
  switch (tipo) {
    case 1: oculta({2, 3, 4, 8}); break;
    case 3:
      oculta({5, 6});
      if (!(provincia == QLatin1String("32") && clienteOurense)) oculta({8});
      break;
    case 4: oculta({2, 3, 4, 5, 8}); break;
    case 9: oculta({2, 3, 4, 5, 6, 8}); break;
    default: oculta({1, 2, 3, 4, 5, 6, 8}); break;
  }
  if (!ModExpe::EsPersonaJuridica(nif)) oculta({9});
  return o;
}

QString EditorExpediente::TextoOpcion(int opcion) {
  static const char* const textos[] = {"Enlace Plataforma SIGA", "Modelo 05",           "Modelo 06",
                                       "Modelo 576",             "Modelo 620",          "Contrato Compra/Venta",
                                       "Documento de Mandato",   "Impuesto Vehículos", "Rep. Personas Juridicas"};
  return opcion >= 1 && opcion <= 9 ? u(textos[opcion - 1]) : QString();
}

std::optional<std::pair<QString, quint32>> EditorExpediente::AspectoMandato(const QString& estado) {
  const QString t = estado.trimmed();
  const QString blancos(10, QLatin1Char(' '));
  if (t.isEmpty() || t == QLatin1String("0"))
    return std::pair{blancos + "MANDATO" + blancos + "Pendiente de firma", quint32(255)};
  if (t == QLatin1String("1")) return std::pair{blancos + "MANDATO" + blancos + "Pendiente de recibir", quint32(32768)};
  if (t == QLatin1String("2")) return std::pair{QStringLiteral("MANDATO Recibido"), quint32(12582912)};
  return std::nullopt;
}

// ---- the document button ------------------------------------------------------------------

void EditorExpediente::MuestraBotonGestion(int tipo, int clase, bool habilitado) {
  auto& o = p_.opciones;
  if (!v_.Formulario && v_.TExpediente != QLatin1String("G")) {
    o.gestionVisible = o.gestionHabilitado = false;
    o.opcionesVisible = false;
    return;
  }
  o.gestionVisible = true;
  o.gestionHabilitado = habilitado;
  o.opcionesVisible = o.opcionesHabilitado = true;
  if (tipo == 0) {
    o.gestionHabilitado = o.gestionVisible = false;
  } else if (tipo <= 19) {
    o.gestionCaption = CaptionGestion(tipo);
  }
  o.gestionColor = 192;
  o.gestionNegrita = clase != 0;
  // Once a document exists the procedure type stays.
  p_.Habilita(CampoCab::txtTipo, clase == 0 && p_.Habilitado(CampoCab::txtFFin));
  if (!habilitado) o.gestionHabilitado = o.opcionesHabilitado = false;
}

void EditorExpediente::DocumentoGestion() {
  switch (TipoGestion) {
    case 6: abreDocumento(6, 0, QStringLiteral("A")); break;
    case 7: abreDocumento(7, 0, {}); break;
    case 8: abreDocumento(8, 1, {}); break;
    case 11: abreDocumento(11, 2, {}); break;
    case 10: abreDocumento(10, 0, QStringLiteral("B")); break;
    default:
      if (TipoGestion >= 1 && TipoGestion <= 19) abreDocumento(TipoGestion, 0, {});
      break;
  }
}

void EditorExpediente::informaError(std::int32_t numero, const QString& descripcion) {
  seam::message(QString::number(numero) + "\r\n" + descripcion, 16, MMain::TituloAplicacion);
}

void EditorExpediente::abreDocumento(int tipo, std::uint8_t visado, const QString& tarjeta) {
  lee();
  const auto lleno = [](const QString& t) { return !t.trimmed().isEmpty(); };
  // The plate counts except for the data request and the procedures 16 and 18.
  const bool conMatricula = tipo != 9 && tipo != 16 && tipo != 18;
  if (!(conMatricula && lleno(p_.txtMatricula)) && !lleno(p_.txtExpediente) && !lleno(p_.txtCodCli)) {
    if (p_.Habilitado(CampoCab::txtCodCli)) foco(CampoCab::txtCodCli);
    muestra();
    return;
  }
  if (!ValidaCabecera()) {
    muestra();
    return;
  }
  const bool solicitud = tipo == 6 || tipo == 7 || tipo == 8 || tipo == 10 || tipo == 11;
  ComunF12::ArgumentosDocumento a;
  try {
    a.Tipo = tipo;
    a.Matricula = p_.txtMatricula;
    a.Expediente = entero(u("El Nº de expediente"), p_.txtExpediente);
    a.CodCli = entero(u("El código de cliente"), p_.txtCodCli);
  } catch (const NoEsNumero& e) {
    seam::message(e.texto, 16, MMain::TituloAplicacion);
    muestra();
    return;
  }
  a.TipoDocActual = solicitud ? 0 : p_.txtTipoDoc;
  a.TipoDoc = a.TipoDocActual;
  a.TipoVisado = visado;
  a.ModeloTarjeta = tarjeta;
  a.PantaSiga = false;
  a.ExpeSiga = v_.Formulario;
  a.AbreGestMat = false;
  // The window shows what was checked while the document is open; what the
  // document writes into it (the presentation date) is read back after.
  muestra();
  ComunF12::AbreDocumentoGestion(a);
  if (solicitud) return;  // the request window calls ActulizaBoton when it closes
  lee();
  if (a.TipoDoc != a.TipoDocActual) {
    p_.txtTipoDoc = a.TipoDoc;
    muestra();
    try {
      GrabaTipoDocumento();
    } catch (const db::Error& e) {
      informaError(e.number(), db::UserText(e));
    }
  }
  MuestraBotonGestion(tipo, p_.txtTipoDoc, true);
  if (tipo == 1 || tipo == 3) {
    const std::int32_t concepto = tipo == 1 ? ConceptoTasasTransferencia : ConceptoTasasMatriculacion;
    const bool tasas = a.Importe > 0 && concepto != 0;
    if (tasas) {
      muestra();
      AnadeLineaTasas(concepto, a.Importe);
      return;
    }
    if (tipo == 3 && p_.fichasEnabled) foco(CampoCab::Gexp);
  }
  muestra();
}

void EditorExpediente::ActulizaBoton(std::uint8_t clase) {
  lee();
  p_.txtTipoDoc = clase;
  muestra();
  try {
    GrabaTipoDocumento();
  } catch (const db::Error& e) {
    informaError(e.number(), db::UserText(e));
  }
  MuestraBotonGestion(TipoGestion, clase, true);
  muestra();
}

bool EditorExpediente::AnadeLineaTasas(std::int32_t concepto, double importe) {
  lee();
  leeLineas();
  const auto n = NumeroExpediente(p_.txtExpediente);
  if (!n) return false;
  // The lines of the case file shown.
  if (lineas_.Expediente != *n) {
    cargaLineas(*n);
    leeLineas();
  }
  // The fee goes into the entry frame, on the concept's line or a new one;
  // it is saved when the user confirms the line, like any other.
  bool abierta = false;
  if (PermiteLineas()) {
    const QString codigo = QString::number(concepto);
    if (lineas_.BuscarConcepto(QStringLiteral("Lin_Lcon"), codigo)) {
      abierta = modoLinea(QLatin1Char('M'));
    } else if (modoLinea(QLatin1Char('A'))) {
      abierta = true;
      // The concept typed and its Enter: the concept's defaults.
      lineas_.c.concepto = codigo;
      focoLinea(CampoExp::Concepto);
      validaLinea(CampoExp::Concepto, false);
    }
  }
  if (!abierta) {
    foco(CampoCab::Gexp);
    presentaLineas();
    return false;
  }
  lineas_.c.tasa = importe;
  focoLinea(CampoExp::Estado);
  presentaLineas();
  return true;
}

// ---- the options drop-down ------------------------------------------------------------------

bool EditorExpediente::AbreOpciones(const QString& activa, const QString& propia) {
  if (activa != propia) return false;
  lee();
  try {
    p_.opciones.ofrecidas = OpcionesOfrecidas(TipoGestion, MMain::ProvinciaEmpresa, ClienteOurense, p_.txtNif);
  } catch (const std::exception& e) {
    informaError(0, QString::fromUtf8(e.what()));
    return false;
  }
  muestra();
  return true;
}

QDate EditorExpediente::FechaPresentacionDocumento(std::int32_t expediente, int clase) {
  QString sql;
  switch (clase) {
    case 2: sql = QStringLiteral("SELECT Trans_FPres AS Fecha FROM Doctrans WHERE Trans_Exp = ?"); break;
    case 3: sql = QStringLiteral("SELECT Mat_FPres AS Fecha FROM Docmat WHERE mat_Exp = ?"); break;
    case 4: sql = QStringLiteral("SELECT Baja_fecha AS Fecha FROM Docbaja WHERE baja_Exp = ?"); break;
    case 0: sql = QStringLiteral("SELECT Sol_fecha AS Fecha FROM DocSolDat WHERE Sol_Exp = ?"); break;
    default: return {};
  }
  auto rs = bd().query(sql, {expediente});
  if (rs->eof()) return {};
  const QDateTime f = TorRCom::FechaNoNula(rs->value(0));
  return f == TorRCom::FechaCero() ? QDate() : f.date();
}

void EditorExpediente::OpcionElegida(int opcion) {
  lee();
  const auto numero = [](std::int32_t n) { return QVariant(qlonglong(n)); };
  const auto fechaV = [](const QDate& d) { return vacia(d) ? QVariant() : QVariant(d); };
  try {
    const int plataforma = CodigoPlataforma(TipoGestion);
    const std::int32_t expediente = entero(u("El Nº de expediente"), p_.txtExpediente);
    switch (opcion) {
      case 1: {
        QDate f = FechaPresentacionDocumento(expediente, plataforma);
        if (vacia(f) && !v_.Formulario) f = p_.txtFInicio;
        vista_.AbreVentana(QStringLiteral("frmExpGest"),
                           {{QStringLiteral("PantaSiga"), false},
                            {QStringLiteral("Tipo"), QStringLiteral("SIGA")},
                            {QStringLiteral("Gestion"), plataforma},
                            {QStringLiteral("FecGes"), fechaV(f)},
                            {QStringLiteral("NExp"), numero(expediente)}},
                           false);
        break;
      }
      case 2:
      case 3:
        vista_.AbreVentana(QStringLiteral("frmMod06"),
                           {{QStringLiteral("Modelo"), opcion == 2 ? QStringLiteral("05") : QStringLiteral("06")},
                            {QStringLiteral("NExp"), numero(expediente)},
                            {QStringLiteral("FecGes"), fechaV(p_.txtFPres)}},
                           false);
        break;
      case 4:
        vista_.AbreVentana(QStringLiteral("frmSop576"),
                           {{QStringLiteral("NExp"), numero(expediente)},
                            {QStringLiteral("FecGes"), fechaV(FechaPresentacionDocumento(expediente, plataforma))}},
                           false);
        break;
      case 5:
        RutComu::Aperturas().Modelo620(TipoModelo620(MMain::ProvinciaEmpresa), expediente,
                                       vacia(p_.txtFPres) ? QDate() : p_.txtFPres);
        break;
      case 6: vista_.AbreVentana(QStringLiteral("frmLisCV"), {{QStringLiteral("NExp"), numero(expediente)}}, false); break;
      case 7: {
        const std::int32_t cliente = entero(u("El código de cliente"), p_.txtCodCli);
        vista_.AbreVentana(QStringLiteral("frmDocMandato"),
                           {{QStringLiteral("NumExp"), numero(expediente)},
                            {QStringLiteral("CodCli"), numero(cliente)},
                            {QStringLiteral("FecExp"), fechaV(p_.txtFInicio)},
                            {QStringLiteral("TpMandato"), 5}},
                           false);
        break;
      }
      case 8: {
        const std::int32_t cliente = entero(u("El código de cliente"), p_.txtCodCli);
        vista_.AbreVentana(QStringLiteral("LanzaModelo"),
                           {{QStringLiteral("ExpedienteModelo"), numero(expediente)},
                            {QStringLiteral("ClienteModelo"), numero(cliente)},
                            {QStringLiteral("MatriculaModelo"), p_.txtMatricula},
                            {QStringLiteral("nombre"), QStringLiteral("T03Ourense")}},
                           false);
        break;
      }
      case 9:
        vista_.AbreVentana(QStringLiteral("ImprimePlantillaTextos"),
                           {{QStringLiteral("Expediente"), numero(expediente)},
                            {QStringLiteral("Plantilla"), QStringLiteral("PlantillaDRPJ2017")}},
                           false);
        break;
      default: break;
    }
  } catch (const NoEsNumero& e) {
    seam::message(e.texto, 16, MMain::TituloAplicacion);
  } catch (const db::Error& e) {
    informaError(e.number(), db::UserText(e));
  } catch (const std::exception& e) {
    informaError(0, QString::fromUtf8(e.what()));
  }
  muestra();
}

// ---- the required-documents panel ------------------------------------------------------------

void EditorExpediente::AbreDocumentosGestion() {
  lee();
  if (p_.txtTipo.trimmed().isEmpty()) return;
  bool ok = false;
  const qlonglong tipo = p_.txtTipo.trimmed().toLongLong(&ok);
  QStringList docs;
  if (ok)
    for (auto rs = bd().query(QStringLiteral("SELECT ges_doc FROM gestaux WHERE ges_cod = ? ORDER BY ges_lin"),
                              {tipo});
         !rs->eof(); rs->moveNext())
      docs << TorRCom::TextoNoNulo(rs->value(0));
  p_.opciones.lstTipo = docs;
  if (!docs.isEmpty()) p_.opciones.panelTipoVisible = true;
  muestra();
}

void EditorExpediente::CierraDocumentosGestion() {
  lee();
  p_.opciones.panelTipoVisible = false;
  muestra();
}

void EditorExpediente::ImprimeDocumentosGestion() {
  lee();
  ModFacExp::ImprimeDocumentacion(static_cast<std::int32_t>(p_.txtTipo.trimmed().toLongLong()), p_.Txtges);
}

// ---- states --------------------------------------------------------------------------------

void EditorExpediente::FocoEstado() {
  lee();
  EstadoAlEntrar = static_cast<std::uint8_t>(p_.Cmbestado);
  p_.Lblmensa = QStringLiteral("Estado del expediente");
  foco(CampoCab::Cmbestado);
  muestra();
}

void EditorExpediente::FocoEstadoLinea() {
  lee();
  p_.Lblmensa = QStringLiteral("Estado del concepto");
  foco(CampoCab::Ninguno);
  muestra();
}

void EditorExpediente::EnterEstado() {
  lee();
  if (p_.Cmbestado == 6 && EstadoAlEntrar != 6) {
    const QDate hoy = QDate::currentDate();
    if (vacia(p_.txtFPres))
      p_.txtFPres = hoy;
    else if (p_.txtFPres < hoy &&
             seam::message(u("¿Actualizamos la fecha de presentación?"), 4 + 64, MMain::TituloAplicacion) == seam::Yes)
      p_.txtFPres = hoy;
  }
  foco(CampoCab::Cmbestado);
  p_.mueveFoco = PantallaExpediente::Mueve::Siguiente;
  muestra();
  p_.mueveFoco = PantallaExpediente::Mueve::No;
}

// ---- the mandate -------------------------------------------------------------------------------

void EditorExpediente::GrabaEstadoMandato(std::uint8_t estado) {
  const auto n = NumeroExpediente(p_.txtExpediente);
  if (!n) throw db::Error(13, u("El Nº de expediente \"") + p_.txtExpediente + u("\" no es un número válido."));
  bd().execute(QStringLiteral("UPDATE Expedien SET exp_estadomandato = ? WHERE Exp_num = ?"), {int(estado), *n});
}

void EditorExpediente::MuestraEstadoMandato(const QString& estado) {
  p_.cmdMandatoVisible = true;
  if (const auto a = AspectoMandato(estado)) {
    p_.opciones.mandatoCaption = a->first;
    p_.opciones.mandatoColor = a->second;
  } else {
    p_.opciones.mandatoCaption.clear();  // the colour stays
  }
}

QString EditorExpediente::TextoMandatoCambiado() {
  return u("El estado del Mandato se ha cambiado en otro puesto. No se ha grabado el cambio.");
}

void EditorExpediente::ClickMandato() {
  lee();
  bool ok = false;
  int actual = p_.txtEstadoMandato.trimmed().toInt(&ok);
  if (!ok) actual = 0;
  int siguiente = actual;
  QString nombre;
  switch (actual) {
    case 0: siguiente = 1, nombre = QStringLiteral("Pendiente de recibir"); break;
    case 1: siguiente = 2, nombre = QStringLiteral("Recibido"); break;
    case 2: siguiente = 0, nombre = QStringLiteral("Pendiente de firma"); break;
    default: break;
  }
  if (seam::message(u("¿Está seguro de cambiar el estado del Mandato a: ") + "\r\n" + nombre + "?", 4 + 32,
                    MMain::TituloAplicacion) != seam::Yes)
    return;
  try {
    // The state asked about is read again under the row's hold: changed at
    // another workstation meanwhile, nothing is written and the window shows it.
    db::Connection& c = bd();
    db::Transaction t(c);
    const auto n = NumeroExpediente(p_.txtExpediente);
    if (n) {
      // Gone at another workstation meanwhile: nothing is written, and said.
      if (const db::ParentHold h = db::holdParent(c, ComunF12::PadreExpediente(*n, expedienteLeido_)); !h) {
        t.rollback();
        error(h.outcome == db::ParentHold::Replaced ? h.refusal() : TextoExpedienteDesaparecido(QString::number(*n)));
        muestra();
        return;
      }
      auto rs = c.query(QStringLiteral("SELECT exp_estadomandato FROM Expedien WHERE Exp_num = ?"), {*n});
      if (!rs->eof()) {
        const QVariant v = rs->value(0);
        const int guardado = v.isNull() ? 0 : v.toInt();
        rs.reset();
        if (guardado != actual) {
          t.rollback();
          seam::message(TextoMandatoCambiado(), 64, MMain::TituloAplicacion);
          p_.txtEstadoMandato = QString::number(guardado);
          MuestraEstadoMandato(p_.txtEstadoMandato);
          muestra();
          return;
        }
      }
    }
    GrabaEstadoMandato(static_cast<std::uint8_t>(siguiente));
    t.commit();
  } catch (const db::Error& e) {
    // Not written: the box and the button keep the state as it was.
    informaError(e.number(), db::UserText(e));
    muestra();
    return;
  }
  p_.txtEstadoMandato = QString::number(siguiente);
  MuestraEstadoMandato(p_.txtEstadoMandato);
  muestra();
}

}  // namespace casefiles
