#include "invoicing/lines/EditorLineas.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/masters/MComVta.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/Campo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QtCore/qnamespace.h>

#include <algorithm>
#include <exception>

namespace LineasDocumento {

namespace {

constexpr int kError = 16;
constexpr int kSiNoDefectoNo = 32 + 4 + 256;
constexpr int kSi = 6;

}  // namespace

Modo ModoDeLetra(const QString& letra) {
  if (letra == QLatin1String("A")) return Modo::Anadir;
  if (letra == QLatin1String("M")) return Modo::Modificar;
  return Modo::Consulta;
}

std::optional<Campo> SiguienteCampo(const std::vector<Campo>& orden, Campo campo) {
  if (campo == Campo::CajaTexto) campo = Campo::Descripcion;
  const auto i = std::find(orden.begin(), orden.end(), campo);
  if (i == orden.end() || i + 1 == orden.end()) return std::nullopt;
  return *(i + 1);
}

MedidaConcepto MedidaCampoConcepto(const QString& texto) {
  return texto.startsWith(QLatin1Char('+')) ? MedidaConcepto{15, true} : MedidaConcepto{4, false};
}

TeclaCaja TeclaEnCajaTexto(int tecla, const QString& texto) {
  if (texto == QLatin1String("'")) return TeclaCaja::Rechazada;
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return TeclaCaja::Sigue;
  return TeclaCaja::Escribe;
}

FocoDescripcion AlEntrarEnDescripcion(bool anadiendo, bool textoEnCaja, bool cajaAbierta, bool descripcionLibre) {
  if (!anadiendo && textoEnCaja && !cajaAbierta) return FocoDescripcion::CajaTexto;
  return descripcionLibre ? FocoDescripcion::AlFinal : FocoDescripcion::Queda;
}

EntradaDescuento AlEntrarEnDescuento(double cantidad, double precio, bool recalcular, double descuentoParte,
                                     bool alCentimo) {
  EntradaDescuento e;
  e.total = ImporteBruto(cantidad, precio, alCentimo);
  if (recalcular) e.descuento = descuentoParte;
  return e;
}

AccionRejilla AccionDeTecla(int tecla, bool teclado, const OfertaRejilla& oferta) {
  auto si = [](bool ofrecida, AccionRejilla a) { return ofrecida ? a : AccionRejilla::Ninguna; };
  switch (tecla) {
    case Qt::Key_Insert: return si(oferta.anadir, AccionRejilla::Anadir);
    case Qt::Key_Return:
    case Qt::Key_Enter: return si(oferta.modificar, AccionRejilla::Modificar);
    case Qt::Key_Delete: return si(oferta.borrar, AccionRejilla::Borrar);
    case Qt::Key_Plus: return si(teclado && oferta.siguiente, AccionRejilla::Siguiente);
    case Qt::Key_Minus: return si(teclado && oferta.anterior, AccionRejilla::Anterior);
    default: return AccionRejilla::Ninguna;
  }
}

bool TeclaDeRejilla(int tecla, bool teclado) {
  return tecla == Qt::Key_Insert || tecla == Qt::Key_Delete ||
         (teclado && (tecla == Qt::Key_Plus || tecla == Qt::Key_Minus));
}

std::optional<std::pair<int, QString>> EligeEmpleadoEnCampo(QObject* campo, const QString& codigo) {
  ui::campo::setTexto(campo, codigo.trimmed());
  const QString elegido = ComunF::EligeEmpleado(campo, false).trimmed();
  if (elegido.isEmpty()) return std::nullopt;
  return std::make_pair(elegido.toInt(), ui::campo::Tag(campo));
}

EmpleadoLinea CompruebaEmpleado(bool empleadosEnLineas, const QString& codigo, const EligeEmpleado& elige) {
  EmpleadoLinea r;
  if (!empleadosEnLineas) return r;
  const auto elegido = elige ? elige(codigo) : std::nullopt;
  if (!elegido) {
    r.admitido = false;
    return r;
  }
  r.codigo = QString::number(elegido->first);
  r.etiqueta = QStringLiteral("Empleado: ") + elegido->second;
  return r;
}

Modo EstadoEditor::Abre(Modo modo) {
  abierto = modo != Modo::Consulta;
  anadiendo = modo == Modo::Anadir;
  recalcular = true;
  leida.reset();
  return modo;
}

void TomaLineaCargada(EstadoEditor& editor, std::int32_t linea, std::int32_t grupo) {
  editor.leida = editor.cargadas.Linea(linea, grupo);
}

Apertura AbreModificacion(EstadoEditor& editor, const Almacen& a, std::int32_t linea, std::int32_t grupo,
                          bool conTexto) {
  TomaLineaCargada(editor, linea, grupo);
  Apertura r;
  r.recalcular = PreguntaRecalcular();
  editor.recalcular = r.recalcular;
  if (conTexto) r.texto = a.LeeTexto(linea);
  return r;
}

bool ConceptoTecleable(std::int32_t codigo) {
  if (codigo != 9999) return true;
  ModMsgBox::MuestraMensaje(QStringLiteral("Para realizar Entregas a Cuenta pinche en el botón Ver Entregas. "), kError);
  return false;
}

bool AdmiteConceptoRepetido(const Almacen& a, const QString& codigo, const QString& enDocumento,
                            std::optional<std::int32_t> salvo) {
  if (MMain::ConceptosDuplicados == QLatin1String("N")) return true;
  if (!a.TieneConcepto(codigo.trimmed().toInt(), salvo)) return true;
  return ModMsgBox::MuestraMensaje(QStringLiteral("El concepto: ") + codigo + QStringLiteral(" Ya existe en ") +
                                       enDocumento + QStringLiteral(". ¿ Añadimos el concepto de todos modos ?"),
                                   kSiNoDefectoNo) == kSi;
}

std::optional<DatosConcepto> LeeConcepto(std::int32_t codigo, std::optional<std::int32_t> parte) {
  const db::RecordsetPtr rs = Almacen::bd().query(
      QStringLiteral("SELECT con_des, con_desLA, con_per, con_esp, Con_Supli, con_imp1, con_imp2, con_iva, Con_CtaCtb "
                     "FROM conceptos WHERE con_cod = ?"),
      {codigo});
  if (rs->eof()) return std::nullopt;
  const auto texto = [&](const char* c) { return TorRCom::TextoNoNulo(rs->value(c)); };
  const auto numero = [&](const char* c) { return TorRCom::NumeroNoNulo(rs->value(c)).toDouble(); };
  DatosConcepto d;
  d.descripcion = texto("con_des");
  d.descripcionLarga = texto("con_desLA");
  d.periodicidad = texto("con_per");
  d.especial = texto("con_esp");
  d.suplido = texto("Con_Supli");
  d.precio1 = numero("con_imp1");
  d.precio2 = numero("con_imp2");
  d.tipoIva = numero("con_iva");
  d.cuenta = TorRCom::NumeroNoNulo(rs->value("Con_CtaCtb")).toLongLong();
  if (parte) {
    DatosConcepto::Tarifa t;
    if (MComVta::TarifaCliente(*parte, codigo, t.precio, t.tipoIva, t.suplido)) d.tarifa = t;
  }
  return d;
}

CampoTrasConcepto CampoDespuesDelConcepto(bool cajaConTexto, bool anadiendo, bool descripcionLibre,
                                          bool tasaDeSuplido) {
  if (cajaConTexto && anadiendo) return CampoTrasConcepto::CajaTexto;
  if (descripcionLibre) return CampoTrasConcepto::Descripcion;
  if (tasaDeSuplido) return CampoTrasConcepto::Tasa;
  return CampoTrasConcepto::Siguiente;
}

bool RechazaTipoDeOtroPeriodo(const Almacen& a, double tipo, PeriodosIva reglas) {
  if (!a.HayTipoDeOtroPeriodo(TiposDeOtroPeriodo(tipo, reglas))) return false;
  ModMsgBox::MuestraMensaje(TextoIvaDeOtroPeriodo(), kError);
  return true;
}

Tipo CompruebaTipo(const Almacen& a, double tipo, bool igic, bool especial, PeriodosIva reglas) {
  if (!TipoAdmitido(tipo, igic, especial)) return Tipo::NoAdmitido;
  return RechazaTipoDeOtroPeriodo(a, tipo, reglas) ? Tipo::OtroPeriodo : Tipo::Admitido;
}

std::int32_t EscribeLinea(const Almacen& a, const FilasLinea& f) {
  const int piezas = int(f.piezas.size());
  const int filas = f.maximoFilas > 0 ? std::min(piezas, f.maximoFilas) : piezas;
  if (f.modificada && f.enSuFila) {
    const std::int32_t l = *f.modificada;
    f.fila(l, 0, false);
    a.GrabaTexto(false, l, f.texto);
    if (f.stock) a.Stock(QStringLiteral("M"), FilaGuardada{l, f.stock->concepto, f.stock->cantidad, f.stock->fecha, f.stock->deStock});
    return l;
  }
  std::int32_t l = 0;
  if (!f.modificada) {
    l = f.nueva ? *f.nueva : a.SiguienteLinea();
  } else {
    // The line's rows (its whole group) go with their movements, then the
    // line is written again with as many rows as its text now takes.
    const std::int32_t viejo = *f.modificada;
    a.BorraLinea(viejo, f.grupo);
    if (f.colocacion == Colocacion::AlFinal) {
      l = a.SiguienteLinea();
      // The rows that followed it move behind the new rows, keeping the order.
      a.Desplaza(viejo, l, piezas + l);
    } else {
      l = viejo;
      // The later rows move up by the rows taken plus the line's number.
      if (piezas > 1) a.Desplaza(l, a.SiguienteLinea(), piezas + l);
    }
  }
  const std::int32_t grupo = piezas > 1 ? l : 0;
  f.fila(l, grupo, true);
  a.GrabaTexto(true, l, f.texto);
  if (f.stock)
    a.Stock(f.modificada ? QStringLiteral("M") : QStringLiteral("A"),
            FilaGuardada{l, f.stock->concepto, f.stock->cantidad, f.stock->fecha, f.stock->deStock});
  for (int i = 1; i < filas; ++i) f.continuacion(l + i, grupo, f.piezas[i].toUpper());
  return l;
}

namespace {

QString fallo(const QString& que, const QString& documento, const std::exception& e) {
  return QStringLiteral("No se ha podido ") + que + QStringLiteral(" la línea; ") + documento +
         QStringLiteral(" queda como estaba.\n\n") + QString::fromUtf8(e.what());
}

}  // namespace

QString GrabaLinea(const Almacen& a, const std::optional<LineaCargada>& modificada,
                   const std::function<QString()>& escribe, const QString& documento) {
  try {
    return a.Graba(modificada, escribe);
  } catch (const std::exception& e) {
    return fallo(QStringLiteral("grabar"), documento, e);
  }
}

QString BorraLineaOGrupo(const Almacen& a, const LineaCargada& cargada, const QString& documento,
                         const std::function<bool()>& enLugar, const std::function<void()>& ademas) {
  try {
    db::Transaction t(Almacen::bd());
    // The header first, as the line save holds it: the two never wait on each
    // other. A document gone, or another one under its number now, loses nothing.
    if (const db::ParentHold h = a.RetieneCabecera(); !h) return a.RechazoCabecera(h);
    // The rows as they were shown, or nothing goes.
    if (const QString no = a.CompruebaCargada(cargada); !no.isEmpty()) return no;
    if (!(enLugar && enLugar())) {
      a.BorraLinea(cargada.linea, cargada.grupo);
      if (ademas) ademas();
    }
    t.commit();
  } catch (const std::exception& e) {
    return fallo(QStringLiteral("borrar"), documento, e);
  }
  return {};
}

}  // namespace LineasDocumento
