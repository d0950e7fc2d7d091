#include "casefiles/listings/EntregaDocuLogica.h"

#include "casefiles/listings/ListadosExpedientes.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModOffice.h"
#include "foundation/TorRCom.h"
#include "ini/Ficini.h"
#include "invoicing/listings/MarcoListado.h"
#include "parties/Vnif.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Configuracion.h"
#include "ui/dialogs/UtilidadesVentana.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QFile>
#include <QFileInfo>
#include <freexl.h>
#include <unordered_map>

namespace casefiles::entrega {

namespace {
QString u(const char* s) { return QString::fromUtf8(s); }
void aviso(const QString& t) { seam::message(t, 64, MMain::TituloAplicacion); }
const QString kCrLf = QStringLiteral("\r\n");
QString nombreSql(const QString& alias) { return ComunF::NombreCompletoSql(QString(), alias); }
}  // namespace

QString Tabla() { return listados::TablaTrabajo(QStringLiteral("EntregaDocu")); }

QString ClaveNif(int empresa, int colaborador) {
  return QString::number(empresa) + "Nif" + QString::number(colaborador);
}
QString ClaveNombre(int empresa, int colaborador) {
  return QString::number(empresa) + "Nombre" + QString::number(colaborador);
}

QString LineaNota(const QString& nif, const QString& nombre, const QDate& fecha, bool certificado) {
  QString l = certificado ? u("*** Documentación enviada por correo certificado el día ")
                          : u("*** Documentación entregada el día ");
  l += fecha.toString("dd/MM/yyyy");
  if (!nif.isEmpty() || !nombre.isEmpty()) l += " a " + nombre + " con Dni " + nif;
  return l + kCrLf;
}

const std::vector<int>& ColumnasCorreos() {
  static const std::vector<int> c{1, 2, 3, 14, 15, 19, 20, 21, 23, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 47, 50, 186};
  return c;
}

QString Posicion(int secuencia, bool ultima) {
  if (ultima) return secuencia == 1 ? QStringLiteral("U") : QStringLiteral("F");
  return secuencia == 1 ? QStringLiteral("C") : QStringLiteral("R");
}

EntregaDocuLogica::EntregaDocuLogica(const QDate& hoy) : hoy_(hoy) {
  Abre = [](const QString& f) { return Mutilidades::AbreDocumento(f, 1); };
  c_.txtFEntrega = hoy;
  ValoresIniciales();
}

void EntregaDocuLogica::ValoresIniciales() {
  c_.txtFInicio = hoy_.addDays(-15);
  c_.txtFFin = hoy_;
  c_.txtExpeIni = "1";
  c_.txtExpeFin = "999999999";
  c_.txtColaborador = "0";
  c_.txtNifEntrega.clear();
  c_.txtNomEntrega.clear();
}

bool EntregaDocuLogica::ValidaCampos(int modo, bool todos) {
  c_.foco = Campos::Ninguno;
  if (modo == 0 || todos) {
    const QString t = c_.txtColaborador.trimmed();
    if (listados::Numero(t) && *listados::Numero(t) == 0) {
      c_.txtNomColaborador = "Todos";
    } else {
      QString codigo = t;
      if (!listados::Numero(t)) codigo = listados_exp::Ganchos().Colaborador(t);
      QString nombre;
      if (const auto n = listados::Numero(codigo)) {
        auto rs = MMain::ConexionBDEmpresa().query(
            "SELECT " + nombreSql("DirCon") + " FROM Clientes " + ComunF::JoinDirConSql(QString(), "C") +
                " WHERE Clientes.Cli_cod = ? AND Clientes.Cli_Cola = 1",
            {*n});
        if (rs->eof()) codigo.clear();
        else nombre = rs->value(0).toString();
      } else {
        codigo.clear();
      }
      c_.txtColaborador = codigo;
      if (codigo.isEmpty()) {
        c_.foco = Campos::Colaborador;
        return false;
      }
      c_.txtNomColaborador = nombre;
    }
  }
  if (modo == 1 || todos) {
    const auto a = listados::Numero(c_.txtExpeIni), b = listados::Numero(c_.txtExpeFin);
    if (!a || !b) {
      listados_exp::Limite l{u("Nº Exp."), {c_.txtExpeIni, c_.txtExpeFin}};
      listados_exp::LeeNumeros({&l});
      c_.foco = Campos::ExpeIni;
      return false;
    }
    if (*a > *b) {
      aviso(u("El Nº de expediente inicial no puede ser mayor que el Nº de expediente final "));
      c_.foco = Campos::ExpeIni;
      return false;
    }
  }
  if (modo == 2 || todos) {
    if (!c_.txtFInicio.isValid() || !c_.txtFFin.isValid()) {
      aviso(u("Revise las fechas de inicio y fin tienen valores incorrectos."));
      c_.foco = Campos::FInicio;
      return false;
    }
    if (c_.txtFInicio > c_.txtFFin) {
      aviso(u("La Fecha de inicio no puede ser mayor que la fecha final "));
      c_.foco = Campos::FInicio;
      return false;
    }
  }
  if ((modo == 3 || todos) && !c_.txtNifEntrega.isEmpty()) {
    if (!ValidaNifEntrega()) {
      c_.foco = Campos::NifEntrega;
      return false;
    }
  }
  return true;
}

bool EntregaDocuLogica::ValidaNifEntrega() {
  Vnif v;
  QString t = c_.txtNifEntrega;
  if (ElegirCodigos::EsNumerico(t.trimmed()) && t.trimmed().size() < 9) t = v.Validar(t.trimmed());
  c_.txtNifEntrega = t;
  const QString limpio = t.trimmed().toUpper();
  if (limpio != v.Validar(limpio)) {
    if (seam::message(u("El NIF escrito no es Válido ¿Desea continuar de todas formas?"), 4 + 64,
                      MMain::TituloAplicacion) != seam::Yes) {
      c_.txtNifEntrega.clear();
      return false;
    }
  }
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT " + nombreSql("DirCon") + " FROM Rakoval.dbo.DirCon DirCon WHERE DirCon.dir_Nif = ?", {t});
  const QString nombre = rs->eof() ? QString() : rs->value(0).toString();
  if (c_.txtNomEntrega.trimmed().isEmpty()) c_.txtNomEntrega = nombre;
  return true;
}

bool EntregaDocuLogica::ConfirmaColaborador() {
  if (!ValidaCampos(0, false)) return false;
  const int col = c_.txtColaborador.toInt();
  if (col == 0) {
    c_.txtNifEntrega.clear();
    c_.txtNomEntrega.clear();
    c_.entregadoActivo = false;
  } else {
    c_.entregadoActivo = true;
    DatosEntregaIni(false, col);
  }
  CargaExpedientes();
  return true;
}

int EntregaDocuLogica::CargaExpedientes() {
  if (!ValidaCampos(0, true)) return -1;
  const int col = c_.txtColaborador.toInt();
  const QString t = Tabla();
  listados::LlenaTabla(
      t, "SELECT Expedien.Exp_num AS NExp, Expedien.Exp_des AS Descripcion, Expedien.Exp_ref AS Matricula, "
         "Expedien.Exp_ini AS Fecha, CAST(1 AS INT) AS Marca, Clientes.Cli_Nif AS NIF, " +
             nombreSql("DirCon") +
             " AS Cliente, Expedien.Exp_RegId AS RegId FROM Expedien INNER JOIN Clientes ON Expedien.Exp_cli = "
             "Clientes.Cli_cod " +
             ComunF::JoinDirConSql(QString(), "C") +
             "WHERE Expedien.Exp_est NOT IN (0, 6) AND Expedien.Exp_num BETWEEN ? AND ? AND Expedien.Exp_ini >= " +
             db::dateLiteral(c_.txtFInicio) + " AND Expedien.Exp_ini < " + db::dateLiteral(c_.txtFFin.addDays(1)) +
             (col != 0 ? " AND Expedien.Exp_age = " + QString::number(col) : QString()),
      {*listados::Numero(c_.txtExpeIni), *listados::Numero(c_.txtExpeFin)});
  auto rs = MMain::ConexionBDEmpresa().query("SELECT COUNT(*) FROM " + t);
  const int filas = rs->value(0).toInt();
  c_.Cmdaceptar = c_.cmdImprimir = filas > 0 && col != 0;
  c_.cmdCorreos = filas > 0;
  return filas;
}

void EntregaDocuLogica::MarcaFila(int nexp) {
  MMain::ConexionBDEmpresa().execute(
      "UPDATE " + Tabla() + " SET Marca = (CASE WHEN Marca <> 0 THEN 0 ELSE 1 END) WHERE NExp = ?", {nexp});
}

void EntregaDocuLogica::MarcaTodas() {
  MMain::ConexionBDEmpresa().execute("UPDATE " + Tabla() + " SET Marca = " + (c_.cmdMarcar ? "-1" : "0"));
}

QString EntregaDocuLogica::RotuloMarcar() const {
  return c_.cmdMarcar ? QStringLiteral("Desmar&car todos") : QStringLiteral("Mar&car todos");
}

bool EntregaDocuLogica::HayMarcadas() {
  // No list made yet on this workstation: nothing is marked.
  if (!MMain::ConexionBDEmpresa().tableExists(Tabla())) return false;
  return !MMain::ConexionBDEmpresa().query("SELECT NExp FROM " + Tabla() + " WHERE Marca <> 0 ORDER BY Fecha")->eof();
}

void EntregaDocuLogica::DatosEntregaIni(bool grabar, int colaborador) {
  const QString sec = Configuracion::Seccion::EntregaDocumentacion;
  const QString nif = ClaveNif(MMain::CodEmpresa, colaborador), nom = ClaveNombre(MMain::CodEmpresa, colaborador);
  if (grabar) {
    if (!Ficini::GrabarValorIni(sec, nif, c_.txtNifEntrega, Configuracion::ZerorivuIni) ||
        !Ficini::GrabarValorIni(sec, nom, c_.txtNomEntrega, Configuracion::ZerorivuIni))
      aviso(u("No se puede escribir en el Fichero INI"));
  } else {
    c_.txtNifEntrega = Ficini::LeerValorIni(sec, nif, Configuracion::ZerorivuIni);
    c_.txtNomEntrega = Ficini::LeerValorIni(sec, nom, Configuracion::ZerorivuIni);
  }
}

bool EntregaDocuLogica::fechaEntregaValida() {
  if (c_.txtFEntrega.isValid()) return true;
  aviso(u("La fecha de entrega no es correcta."));
  c_.foco = Campos::FEntrega;
  return false;
}

bool EntregaDocuLogica::RegistraEntrega(bool pantalla, QWidget* padre) {
  // Nothing is recorded under a delivery date that is no date.
  if (!fechaEntregaValida()) return false;
  DatosEntregaIni(true, c_.txtColaborador.toInt());
  if (!HayMarcadas()) {
    aviso(u("No existen datos para realizar la entrega."));
    return false;
  }
  listados::VaciaFormulas();
  listados::AnadeFormula("Colaborador", c_.txtNomColaborador);
  listados::AnadeFormula("DniEntrega", c_.txtNifEntrega);
  listados::AnadeFormula("NomEntrega", c_.txtNomEntrega);
  listados::AnadeFormula("FechaEntrega", c_.txtFEntrega.toString("dd/MM/yyyy"));
  const bool hecho = listados::Imprime()(Tabla(), "lEntregaDocu.rpt", pantalla, padre, QString());
  if (c_.chkNotaEntrega) AnadeNotaEntrega(c_.txtNifEntrega, c_.txtNomEntrega, c_.txtFEntrega, false);
  return hecho;
}

int EntregaDocuLogica::AnadeNotaEntrega(const QString& nif, const QString& nombre, const QDate& fecha,
                                        bool certificado, bool soloConDireccion) {
  const QString linea = LineaNota(nif, nombre, fecha, certificado);
  const QString t = Tabla();
  QString marcadas = "SELECT " + t + ".NExp FROM " + t + " WHERE " + t + ".Marca <> 0";
  if (soloConDireccion)
    marcadas += " AND EXISTS (SELECT 1 FROM Rakoval.dbo.DirCon D WHERE D.dir_nif = " + t +
                ".NIF AND D.dir_prin = 'S')";
  db::Connection& c = MMain::ConexionBDEmpresa();
  // The notes of one run are written together or not at all, under the
  // notes' lock: a workstation recording a delivery of the same case files
  // at once waits, then sees this one's rows (one per case file, the key
  // says so) and adds its line to them.
  db::Transaction tr(c);
  c.lockNumbering(QStringLiteral("Notas"));
  // The notes belong to their case files: these are held while the notes are
  // written, and one deleted at another workstation since the list was made
  // gets no notes under its number (the next case file given it would show
  // them).
  c.execute("UPDATE Expedien SET Exp_num = Exp_num WHERE Exp_num IN (" + marcadas + ")");
  // Held, each one is still the case file listed (its identity as the list
  // read it): one deleted and its number given to another case file since
  // gets none either, one corrected meanwhile (its client, its opening date)
  // gets its notes.
  marcadas += " AND EXISTS (SELECT 1 FROM Expedien E WHERE E.Exp_num = " + t + ".NExp AND E.Exp_RegId = " + t +
              ".RegId)";
  const long long cambiadas =
      c.execute("UPDATE Notas SET Not_tex = " + db::concat({"COALESCE(Not_tex, '')", db::quote(kCrLf + linea)}) +
                " WHERE Exp_num IN (" + marcadas + ")");
  const long long nuevas =
      c.execute("INSERT INTO Notas (Exp_num, Not_tex) SELECT m.NExp, " + db::quote(linea) + " FROM (" + marcadas +
                ") m WHERE NOT EXISTS (SELECT 1 FROM Notas WHERE Notas.Exp_num = m.NExp)");
  tr.commit();
  return int(cambiadas + nuevas);
}

// ---- the certified-mail list ----------------------------------------------------

QString EntregaDocuLogica::Plantilla() { return MMain::RutaInf + u("\\Plantillas\\PlantillaCorreos.xls"); }

QString EntregaDocuLogica::NombreLibre(const QString& base) {
  for (int i = 0; i <= 250; ++i) {
    const QString nombre = "C:\\Tornalw\\" + base + (i == 0 ? QString() : QString::number(i));
    if (!QFileInfo::exists(paths::local(nombre + ".xls")) && !QFileInfo::exists(paths::local(nombre + ".xlsx")))
      return nombre + ".xlsx";
  }
  return {};
}

bool LeeHojaXls(const QString& fichero, const QString& hoja, std::vector<CeldaXls>& celdas, QString& error) {
  const void* h = nullptr;
  if (freexl_open(QFile::encodeName(fichero).constData(), &h) != FREEXL_OK) {
    if (h) freexl_close(h);
    error = u("no se puede leer ") + fichero;
    return false;
  }
  unsigned int hojas = 0;
  freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &hojas);
  bool hallada = false;
  for (unsigned int i = 0; i < hojas && !hallada; ++i) {
    const char* nombre = nullptr;
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &nombre) == FREEXL_OK && nombre &&
        QString::fromUtf8(nombre).compare(hoja, Qt::CaseInsensitive) == 0)
      hallada = freexl_select_active_worksheet(h, static_cast<unsigned short>(i)) == FREEXL_OK;
  }
  if (!hallada) {
    freexl_close(h);
    error = u("no existe la hoja ") + hoja;
    return false;
  }
  RecorreCeldasXls(h, [&](unsigned f, unsigned c, const QVariant& valor, bool) {
    celdas.push_back({int(f) + 1, int(c) + 1, valor});
    return true;
  });
  freexl_close(h);
  return true;
}

bool RecorreCeldasXls(const void* h, const std::function<bool(unsigned, unsigned, const QVariant&, bool)>& cada) {
  unsigned int filas = 0;
  unsigned short columnas = 0;
  freexl_worksheet_dimensions(h, &filas, &columnas);
  std::unordered_map<const char*, QVariant> comunes;
  for (unsigned int f = 0; f <= filas; ++f)
    for (unsigned int c = 0; c <= columnas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(h, f, static_cast<unsigned short>(c), &v) != FREEXL_OK) continue;
      QVariant valor;
      switch (v.type) {
        case FREEXL_CELL_INT: valor = v.value.int_value; break;
        case FREEXL_CELL_DOUBLE: valor = v.value.double_value; break;
        case FREEXL_CELL_SST_TEXT: {
          auto it = comunes.find(v.value.text_value);
          if (it == comunes.end()) it = comunes.emplace(v.value.text_value, QString::fromUtf8(v.value.text_value)).first;
          if (!cada(f, c, it->second, true)) return false;
          continue;
        }
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: valor = QString::fromUtf8(v.value.text_value); break;
        default: continue;
      }
      if (!cada(f, c, valor, false)) return false;
    }
  return true;
}

bool EntregaDocuLogica::GeneraEnvioCorreos() {
  if (!ValidaCampos(0, true)) return false;
  if (!fechaEntregaValida()) return false;
  if (!HayMarcadas()) {
    aviso(u("No existen datos para realizar el envio."));
    return false;
  }
  const QString noCreado = u("No se ha podido crear el fichero de exportacion.");
  const QString plantilla = paths::local(Plantilla());
  if (!QFileInfo::exists(plantilla)) {
    aviso(u("No se ha encontrado la plantilla del fichero de exportación.") + kCrLf +
          u("Pongase en contacto con su proveedor."));
    aviso(noCreado);
    return false;
  }
  std::vector<CeldaXls> celdas;
  QString error;
  if (!LeeHojaXls(plantilla, "Hoja1", celdas, error)) {
    aviso(noCreado + kCrLf + error);
    return false;
  }
  const QString t = Tabla();
  auto rs = MMain::ConexionBDEmpresa().query(
      "SELECT " + t +
      ".NExp, D.dir_nom, D.dir_ape1, D.dir_ape2, D.dir_sig, D.dir_dom, D.dir_num, D.dir_esc, D.dir_pis, D.dir_pue, "
      "D.dir_pob, D.dir_pro, D.dir_cpo FROM " +
      t + " INNER JOIN Rakoval.dbo.DirCon D ON " + t + ".NIF = D.dir_nif AND D.dir_prin = 'S' WHERE " + t +
      ".Marca <> 0 ORDER BY " + t + ".Fecha, " + t + ".NExp");
  // No list without a row.
  if (rs->eof()) {
    aviso(u("No existen datos para realizar el envio."));
    return false;
  }
  const QString nombre = NombreLibre("EnvioCorreos");
  if (nombre.isEmpty()) {
    aviso(noCreado);
    return false;
  }
  const QString fichero = paths::local(nombre);
  try {
    ModOffice::LibroExcel libro(fichero);
    ModOffice::HojaExcel& hoja = libro.AnadeHoja("Hoja1");
    const long total = rs->recordCount();
    for (const CeldaXls& c : celdas) {
      // The rows of the list take the template's cells they fall on.
      if (c.fila >= 2 && c.fila <= total + 1 &&
          std::find(ColumnasCorreos().begin(), ColumnasCorreos().end(), c.columna) != ColumnasCorreos().end())
        continue;
      if (c.valor.typeId() == QMetaType::QString) hoja.Texto(c.fila, c.columna, c.valor.toString());
      else hoja.Numero(c.fila, c.columna, c.valor.toDouble());
    }
    int fila = 2, secuencia = 1;
    for (; !rs->eof(); rs->moveNext(), ++fila, ++secuencia) {
      auto txt = [&](const char* col) { return TorRCom::TextoNoNulo(rs->value(QString::fromLatin1(col))); };
      RegistroCorreos r;
      r.bulto = QString::number(secuencia);
      r.nombre = txt("dir_nom");
      r.apellido1 = txt("dir_ape1");
      r.apellido2 = txt("dir_ape2");
      if (r.apellido2.isEmpty() && r.nombre.isEmpty()) {
        r.empresa = r.apellido1;
        r.apellido1.clear();
      }
      r.direccion = txt("dir_sig") + " " + txt("dir_dom");
      r.numero = txt("dir_num");
      r.escalera = txt("dir_esc");
      r.piso = txt("dir_pis");
      r.puerta = txt("dir_pue");
      r.localidad = txt("dir_pob");
      r.provincia = txt("dir_pro");
      r.cp = txt("dir_cpo");
      r.referencia2 = TorRCom::TextoNoNulo(rs->value(0));
      r.posicion = Posicion(secuencia, secuencia == total);
      const QString textos[] = {r.posicion, r.version, r.producto, {}, r.bulto, r.nombre, r.apellido1,
                                r.apellido2, r.empresa, r.direccion, r.numero, r.portal, r.bloque, r.escalera,
                                r.piso, r.puerta, r.localidad, r.provincia, r.cp, r.referencia2, {}, r.fin};
      try {
        const auto& cols = ColumnasCorreos();
        for (size_t i = 0; i < cols.size(); ++i) {
          if (i == 3) hoja.Numero(fila, cols[i], r.totalBultos);
          else if (i == 20) hoja.Numero(fila, cols[i], r.peso);
          else hoja.Texto(fila, cols[i], textos[i]);
        }
      } catch (const TorRCom::Error& e) {
        seam::message(u("Se ha producido un error. Para utilizar esta opción debe tener instalado Excel 97 o "
                        "superior, salvo Excel 2007. Fallo: ") +
                          e.description(),
                      64, MMain::TituloAplicacion);
      }
    }
    libro.Guarda();
  } catch (const TorRCom::Error& e) {
    aviso(noCreado + kCrLf + e.description());
    return false;
  }
  ultimo_ = nombre;
  seam::message(u("Se ha generado el fichero: ") + nombre, 64, MMain::TituloAplicacion);
  if (Abre) Abre(fichero);
  // The note goes only to the case files that got a row of the list.
  if (c_.chkNotaEntrega) AnadeNotaEntrega(c_.txtNifEntrega, c_.txtNomEntrega, c_.txtFEntrega, true, true);
  return true;
}

}  // namespace casefiles::entrega
