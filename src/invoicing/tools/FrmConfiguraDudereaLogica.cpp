// The company's own invoice layouts: see FrmConfiguraDudereaLogica.h.

#include "invoicing/tools/FrmConfiguraDudereaLogica.h"
#include "files/Escritura.h"

#include "db/Database.h"
#include "db/RecordSave.h"
#include "foundation/EnganchesComunes.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/emission/Emitir.h"
#include "output/MICrystal.h"
#include "paths/Paths.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace DisenoDuderea {

namespace {

constexpr int kInfo = 64;
constexpr int kError = 16;
constexpr int kSiNo = 4 + 32;
constexpr int kSi = 6;

const QString kLogoNoValido = QStringLiteral("El archivo seleccionado para el logo no es válido o la ruta es demasiado larga");

db::Connection& empresas() { return db::pooled(MMain::ConexionEmpresas); }
QString emp(std::int32_t n) { return QString::number(n); }
QString sn(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }
QString t(const db::Recordset& r, const char* campo) { return TorRCom::TextoNoNulo(r.value(campo)).trimmed(); }

// A statement with bound values; an error goes to the error window and ends
// the operation (false).
bool ejecuta(db::Connection& c, const QString& sql, const db::Params& p) {
  try {
    c.execute(sql, p);
    return true;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    return false;
  }
}

void foco(const std::function<void(const QString&)>& f, const QString& control) {
  if (f) f(control);
}

// Removes a report's definition file, when there is one.
void borraInforme(const QString& nombre) {
  const QString f = MICrystal::FicheroDefinicion(nombre);
  if (!f.isEmpty()) QFile::remove(f);
}

// Splits a chosen path at its last separator.
std::pair<QString, QString> partes(const QString& ruta) {
  const int i = std::max(ruta.lastIndexOf('\\'), ruta.lastIndexOf('/'));
  return {ruta.left(i + 1), ruta.mid(i + 1)};
}

}  // namespace

Enganches& Ganchos() {
  static Enganches g{
      [](const QString& fichero) { ComunF::GanchosComunes().AbreDocumento(fichero); },
      [](const QString& tabla, const QString& informe, const QString& orden, QWidget* padre) {
        return MICrystal::ImprimeInforme(tabla, MMain::ConexionBDEmpresa(), informe, true, padre, orden);
      },
      // No emission window until it installs itself.
      [] { return static_cast<QWidget*>(nullptr); },
      [](bool) {},
      [] {}};
  return g;
}

bool EsBaseConLogo(const QString& base) {
  return base == QLatin1String("F1D") || base == QLatin1String("F1I") || base == QLatin1String("F99D") ||
         base == QLatin1String("F99I");
}

QString PosLogoDeBase(const QString& base) {
  if (!EsBaseConLogo(base)) return {};
  return base.right(1);
}

QString ParteEmpresa(std::int32_t empresa) { return ("0000" + emp(empresa)).right(4); }

QString NombrePersonal(std::int32_t empresa, const QString& base, const QString& codigo) {
  return "Pers" + ParteEmpresa(empresa) + base + codigo + ".rpt";
}

QString NombrePlantilla(const QString& base) { return "Plantilla" + base + ".rpt"; }

bool ExisteInforme(const QString& nombre) { return !MICrystal::FicheroDefinicion(nombre).isEmpty(); }

bool CopiaSegura(const QString& origen, const QString& destino) {
  QFile o(origen);
  if (!o.open(QIODevice::ReadOnly)) return false;
  const QByteArray datos = o.readAll();
  if (o.error() != QFileDevice::NoError) return false;
  QDir().mkpath(QFileInfo(destino).absolutePath());
  try {
    ficheros::EscribeEntero(destino, datos, ficheros::lector::Texto());
  } catch (const ficheros::Error&) {
    return false;
  }
  return true;
}

QString CodigoDeNumero(const QString& numero) { return "P" + ("000" + numero).right(3); }

// ---- the layout window ---------------------------------------------------------

bool FrmConfiguraDudereaLogica::existeFormato(const QString& codigo, std::int32_t empresa) const {
  auto r = empresas().query(QStringLiteral("SELECT Formato FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
                            {emp(empresa), codigo});
  return !r->eof();
}

void FrmConfiguraDudereaLogica::borraFormato(const QString& codigo, std::int32_t empresa) {
  auto r = empresas().query(QStringLiteral("SELECT FormBase FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
                            {emp(empresa), codigo});
  const QString base = r->eof() ? QString() : t(*r, "FormBase");
  if (!ejecuta(empresas(), QStringLiteral("DELETE FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
               {emp(empresa), codigo}))
    return;
  if (base.isEmpty()) return;
  const QString nombre = NombrePersonal(empresa, base, codigo);
  borraInforme(nombre);
}

QString FrmConfiguraDudereaLogica::DameBase(const QString& codigo) const {
  auto r = empresas().query(QStringLiteral("SELECT FormBase FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
                            {emp(MMain::CodEmpresa), codigo});
  return r->eof() ? QString() : t(*r, "FormBase");
}

QString FrmConfiguraDudereaLogica::Etiqueta(const QString& control) {
  static const QMap<QString, QString> e = {
      {"marco", QStringLiteral("Datos configuracion")},
      {"txtNumero", QStringLiteral("Número de modelo P")},
      {"txtDescripcion", QStringLiteral("Descripcion")},
      {"chkLogo", QStringLiteral("Incluir Logo. (Máximo: 8 x 4 cm)")},
      {"Label2", QStringLiteral("¿En qué posición desea colocar su imagen?")},
      {"chkDatContacto", QStringLiteral("Incluir Datos de contacto de la empresa")},
      {"CmbAlineacion", QStringLiteral("Alineación:")},
      {"chkDatLOPD", QStringLiteral("Incluir clausula de LOPDGDD")},
      {"chkDatRegistro", QStringLiteral("Incluir Registro Mercantil")},
      {"chkMultibase", QStringLiteral("Multibase")},
      {"chkPredeterminado", QStringLiteral("Establecer como Predeterminado")},
      {"Bot3", QStringLiteral("Avanzado")}};
  return e.value(control);
}

std::vector<std::pair<QString, QString>> FrmConfiguraDudereaLogica::Titulos() {
  // A clause's text box sits under its tick, with no label of its own.
  return {{"DatContacto", Etiqueta("chkDatContacto")},  {"Lopd", Etiqueta("chkDatLOPD")},
          {"TextoLopd", Etiqueta("chkDatLOPD")},        {"DatRegistro", Etiqueta("chkDatRegistro")},
          {"TextoRegistro", Etiqueta("chkDatRegistro")}, {"Descripcion", Etiqueta("txtDescripcion")},
          {"Multibase", Etiqueta("chkMultibase")},      {"Editado", Etiqueta("Bot3")},
          {"FechaCreacion", Etiqueta("marco")},         {"FormBase", Etiqueta("chkLogo")},
          {"PosLogo", Etiqueta("Label2")}};
}

QString FrmConfiguraDudereaLogica::CalculaPlantilla() const {
  if (!c.logo) return c.multibase ? QStringLiteral("F99N") : QStringLiteral("F2N");
  if (c.posDer) return c.multibase ? QStringLiteral("F99D") : QStringLiteral("F1D");
  return c.multibase ? QStringLiteral("F99I") : QStringLiteral("F1I");
}

int FrmConfiguraDudereaLogica::SiguienteNumero() const {
  auto r = empresas().query(QStringLiteral("SELECT Formato FROM formatos WHERE CodEmp = ? AND Apli = 'F' ORDER BY Formato"),
                            {emp(MMain::CodEmpresa)});
  int i = 1;
  for (; !r->eof(); r->moveNext(), ++i) {
    bool ok = false;
    const int n = t(*r, "Formato").right(3).toInt(&ok);
    if (!ok) throw db::Error(13, QStringLiteral("No coinciden los tipos"));
    if (n != i) return i;
  }
  return i;
}

QString FrmConfiguraDudereaLogica::alineacionLetra() const {
  return c.contacto ? c.alineacion.left(1) : QString();
}

void FrmConfiguraDudereaLogica::CargaFormato(const QString& codigo) {
  auto r = empresas().query(
      QStringLiteral("SELECT CodEmp, Apli, Formato, FormBase, Descripcion, PosLogo, Lopd, DatRegistro, DatContacto, "
                     "Multibase, Editado, TextoLopd, TextoRegistro, FechaCreacion FROM formatos "
                     "WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
      {emp(MMain::CodEmpresa), codigo});
  auto e = empresas().query(QStringLiteral("SELECT emp_logo, emp_tipofac FROM empresas WHERE emp_cod = ?"),
                            {MMain::CodEmpresa});
  const QString logo = e->eof() ? QString() : t(*e, "emp_logo");
  const QString tipofac = e->eof() ? QString() : t(*e, "emp_tipofac");
  empresaLeida_ = {{QStringLiteral("emp_logo"), e->eof() ? QVariant() : e->value("emp_logo")},
                   {QStringLiteral("emp_tipofac"), e->eof() ? QVariant() : e->value("emp_tipofac")}};
  if (r->eof()) {
    Formato.clear();
    formatoLeido_.clear();
    Editado = QStringLiteral("N");
    Titulo = QStringLiteral("FORMATO NUEVO");
    c.multibase = false;
    c.logo = true;
    c.txtLogo.clear();
    c.rutaLogo.clear();
    c.posIzqda = true;
    c.posDer = false;
    c.lopd = c.registro = true;
    c.contacto = true;
    c.alineacion = QStringLiteral("Centrado");
    c.descripcion = QStringLiteral("FORMATO PERSONAL");
    c.numero = QStringLiteral("%1").arg(SiguienteNumero(), 3, 10, QChar('0'));
    c.predeterminado = false;
    return;
  }
  Formato = codigo;
  Titulo = "FORMATO " + codigo;
  Editado = t(*r, "Editado");
  formatoLeido_.clear();
  for (const char* col : {"DatContacto", "Lopd", "TextoLopd", "DatRegistro", "TextoRegistro", "Descripcion",
                          "Multibase", "Editado", "FechaCreacion", "FormBase", "PosLogo"})
    formatoLeido_.emplace_back(QString::fromLatin1(col), r->value(QLatin1String(col)));
  const auto [ruta, nombre] = partes(logo);
  c.rutaLogo = ruta;
  c.txtLogo = nombre;
  const QString pos = t(*r, "PosLogo");
  c.logo = !pos.isEmpty();
  c.posIzqda = pos == QLatin1String("I");
  c.posDer = pos == QLatin1String("D");
  c.lopd = t(*r, "Lopd") == QLatin1String("S");
  c.textoLopd = TorRCom::TextoNoNulo(r->value("TextoLopd"));
  c.registro = t(*r, "DatRegistro") == QLatin1String("S");
  c.textoRegistro = TorRCom::TextoNoNulo(r->value("TextoRegistro"));
  const QString contacto = t(*r, "DatContacto");
  c.contacto = !contacto.isEmpty();
  c.alineacion = contacto == QLatin1String("I")   ? QStringLiteral("Izquierda")
                 : contacto == QLatin1String("D") ? QStringLiteral("Derecha")
                                                  : QStringLiteral("Centrado");
  c.multibase = t(*r, "Multibase") == QLatin1String("S");
  c.descripcion = TorRCom::TextoNoNulo(r->value("Descripcion")).trimmed();
  c.numero = codigo.right(3);
  c.predeterminado = tipofac == codigo;
}

bool FrmConfiguraDudereaLogica::LogoValido() const {
  const QString ext = c.txtLogo.right(4).toUpper();
  if (ext != QLatin1String(".BMP") && ext != QLatin1String(".PNG") && ext != QLatin1String(".JPG")) return false;
  const QString ruta = c.rutaLogo + c.txtLogo;
  return ruta.size() < 256 && QFileInfo(paths::local(ruta)).isFile();
}

QString FrmConfiguraDudereaLogica::CarpetaLogo() const {
  const QString cif = MMain::CifEmpresaCopia.trimmed();
  // The tax number names a folder: nothing that would leave it.
  if (cif.contains('\\') || cif.contains('/') || cif.contains(QLatin1String(".."))) {
    ModMsgBox::MuestraMensaje(
        QStringLiteral("El C.I.F. de la empresa (%1) no puede usarse como nombre de carpeta para el logo.").arg(cif),
        kInfo, MMain::TituloAplicacion);
    return {};
  }
  return MMain::RutaInf + "\\TnDoc\\" + cif + "\\Img\\";
}

bool FrmConfiguraDudereaLogica::CompruebaYGuardaLogo() {
  if (!EsBaseConLogo(CalculaPlantilla())) return true;
  if (!LogoValido()) {
    ModMsgBox::MuestraMensaje(kLogoNoValido, kInfo, MMain::TituloAplicacion);
    foco(Foco, QStringLiteral("txtLogo"));
    return false;
  }
  const QString carpeta = CarpetaLogo();
  if (carpeta.isEmpty()) {
    foco(Foco, QStringLiteral("txtLogo"));
    return false;
  }
  if (paths::local(c.rutaLogo) != paths::local(carpeta)) {
    if (!CopiaSegura(paths::local(c.rutaLogo + c.txtLogo), paths::local(carpeta + c.txtLogo))) {
      ModMsgBox::MuestraMensaje(QStringLiteral("No se ha podido copiar el logo a ") + paths::local(carpeta), 16,
                                MMain::TituloAplicacion);
      return false;
    }
  }
  return grabaEmpresa(QStringLiteral("emp_logo"), carpeta + c.txtLogo);
}

bool FrmConfiguraDudereaLogica::grabaEmpresa(const QString& columna, const QVariant& valor) {
  db::RecordSave r;
  try {
    r = db::saveRecord(empresas(), {QStringLiteral("empresas"), QStringLiteral("emp_cod = ?"), {MMain::CodEmpresa}},
                       {{columna, db::recordValue(empresaLeida_, columna)}}, {{columna, valor}});
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), kError, MMain::TituloAplicacion);
    return false;
  }
  const QString empresa = QStringLiteral("La empresa ") + QString::number(MMain::CodEmpresa);
  if (r.outcome == db::RecordSave::Missing) {
    ModMsgBox::MuestraMensaje(empresa + QStringLiteral(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada."),
                              kError, MMain::TituloAplicacion);
    return false;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    ModMsgBox::MuestraMensaje(
        db::textoModificadoPorOtro(empresa, db::captionsOf(r.conflicts, {{QStringLiteral("emp_logo"), Etiqueta("chkLogo")},
                                                                         {QStringLiteral("emp_tipofac"),
                                                                          Etiqueta("chkPredeterminado")}})),
        kError, MMain::TituloAplicacion);
    return false;
  }
  for (auto& [col, v] : empresaLeida_)
    if (col == columna) v = valor;
  return true;
}

int FrmConfiguraDudereaLogica::inserta(const QString& nuevo, bool sobreescribir) {
  const QString base = CalculaPlantilla();
  BaseActual = base;
  const QString sql = QStringLiteral(
      "INSERT INTO formatos (CodEmp,Apli,Formato,Descripcion,PosLogo,FormBase,Lopd,DatRegistro,DatContacto,Editado,"
      "Multibase,TextoRegistro,TextoLopd,FechaCreacion) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  try {
    db::Connection& cn = empresas();
    db::Transaction tr(cn);
    cn.lockNumbering(QStringLiteral("formatos"));
    const db::Params clave{emp(MMain::CodEmpresa), nuevo};
    auto r = cn.query(QStringLiteral("SELECT Formato FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"), clave);
    if (!r->eof()) {
      if (!sobreescribir) return 0;  // taken meanwhile: the caller asks
      cn.execute(QStringLiteral("DELETE FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"), clave);
    }
    cn.execute(sql, {emp(MMain::CodEmpresa), QStringLiteral("F"), nuevo, c.descripcion, PosLogoDeBase(base), base,
                     sn(c.lopd), sn(c.registro), alineacionLetra(), Editado, sn(c.multibase),
                     c.registro ? c.textoRegistro : QString(), c.lopd ? c.textoLopd : QString(),
                     QDateTime(QDate::currentDate(), QTime())});
    tr.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    return -1;
  }
  GrabaPredeterminado(nuevo);
  return 1;
}

bool FrmConfiguraDudereaLogica::GrabaFormato(bool silencioso) {
  if (!CompruebaYGuardaLogo()) return false;
  if (c.numero.trimmed().isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("Debe asignar un numero al modelo"), kInfo, MMain::TituloAplicacion);
    foco(Foco, QStringLiteral("txtNumero"));
    return false;
  }
  const QString nuevo = CodigoDeNumero(c.numero.trimmed());
  if (nuevo == Formato) {
    const bool hecho = ModificaFormato(Formato);
    if (!Formato.isEmpty()) CargaFormato(Formato);
    return hecho;
  }
  bool sobreescribir = false;
  for (;;) {
    if (!sobreescribir && existeFormato(nuevo, MMain::CodEmpresa)) {
      if (ModMsgBox::MuestraMensaje(QStringLiteral("Ya existe un formato con ese numero. ¿Desea sobreescribirlo ?"),
                                    kSiNo, MMain::TituloAplicacion) != kSi) {
        foco(Foco, QStringLiteral("txtNumero"));
        return false;
      }
      sobreescribir = true;
      // The replaced layout's personal file goes before the carry-over
      // writes the new one; its row goes with the insert.
      const QString vieja = DameBase(nuevo);
      if (!vieja.isEmpty()) borraInforme(NombrePersonal(MMain::CodEmpresa, vieja, nuevo));
    }
    // Carry-over of the personal report file.
    const QString b = DameBase(Formato), n = CalculaPlantilla();
    if (b == n) {
      const QString origen = NombrePersonal(MMain::CodEmpresa, b, Formato);
      if (!Formato.isEmpty() && ExisteInforme(origen) &&
          CopiaSegura(MICrystal::FicheroDefinicionDestino(origen),
                      MICrystal::FicheroDefinicionDestino(NombrePersonal(MMain::CodEmpresa, b, nuevo))))
        Editado = QStringLiteral("S");
      else
        Editado = QStringLiteral("N");
    } else {
      // Another base: edited only when the new code has a file of that base.
      Editado = sn(ExisteInforme(NombrePersonal(MMain::CodEmpresa, n, nuevo)));
    }
    const int hecho = inserta(nuevo, sobreescribir);
    if (hecho < 0) return false;
    if (hecho > 0) break;
  }
  Formato = nuevo;
  CargaFormato(nuevo);
  if (!silencioso && !sobreescribir)
    ModMsgBox::MuestraMensaje(QStringLiteral("Formato creado correctamente "), kInfo, MMain::TituloAplicacion);
  return true;
}

bool FrmConfiguraDudereaLogica::ModificaFormato(const QString& codigo) {
  const QString b = DameBase(codigo), n = CalculaPlantilla();
  const bool cambia = b != n;
  BaseActual = n;
  if (Editado == QLatin1String("S") && cambia) {
    if (ModMsgBox::MuestraMensaje(
            QStringLiteral("Está a punto de modificar un formato que había editado en modo avanzado. Si continúa, se "
                           "perderán los cambios realizados anteriormente ") +
                "\n\n" + QStringLiteral("¿Desea continuar de todos modos?"),
            kSiNo, MMain::TituloAplicacion) != kSi)
      return false;
  }
  // The layout shown: only what was changed here is written, and a field
  // another workstation changed meanwhile is not written over.
  const db::Record editada = {
      {QStringLiteral("DatContacto"), alineacionLetra()},
      {QStringLiteral("Lopd"), sn(c.lopd)},
      {QStringLiteral("TextoLopd"), c.lopd ? c.textoLopd : QString()},
      {QStringLiteral("DatRegistro"), sn(c.registro)},
      {QStringLiteral("TextoRegistro"), c.registro ? c.textoRegistro : QString()},
      {QStringLiteral("Descripcion"), c.descripcion},
      {QStringLiteral("Multibase"), sn(c.multibase)},
      {QStringLiteral("Editado"), cambia ? QStringLiteral("N") : Editado},
      {QStringLiteral("FechaCreacion"), QDateTime(QDate::currentDate(), QTime())},
      {QStringLiteral("FormBase"), n},
      {QStringLiteral("PosLogo"), PosLogoDeBase(n)}};
  db::RecordSave r;
  try {
    r = db::saveRecord(empresas(),
                       {QStringLiteral("formatos"), QStringLiteral("CodEmp = ? AND Apli = 'F' AND Formato = ?"),
                        {emp(MMain::CodEmpresa), codigo}},
                       codigo == Formato ? formatoLeido_ : db::Record{}, editada);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), kError, MMain::TituloAplicacion);
    return false;
  }
  if (r.outcome == db::RecordSave::Missing) {
    // Deleted from another workstation meanwhile: the window keeps what it
    // shows, and the next save stores it as a new layout.
    ModMsgBox::MuestraMensaje(QStringLiteral("El formato ") + codigo +
                                  QStringLiteral(" ya no existe: se ha eliminado desde otro puesto. Vuelva a grabar "
                                                 "para crearlo de nuevo."),
                              kInfo, MMain::TituloAplicacion);
    Formato.clear();
    formatoLeido_.clear();
    Titulo = QStringLiteral("FORMATO NUEVO");
    return false;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    ModMsgBox::MuestraMensaje(
        db::textoModificadoPorOtro(QStringLiteral("El formato ") + codigo, db::captionsOf(r.conflicts, Titulos())),
        kError, MMain::TituloAplicacion);
    return false;
  }
  // What this window wrote is the layout as it knows it now.
  for (auto& [columna, valor] : formatoLeido_)
    if (r.written.contains(columna)) valor = db::recordValue(editada, columna);
  if (Editado == QLatin1String("S") && cambia) {
    const QString vieja = NombrePersonal(MMain::CodEmpresa, b, codigo);
    borraInforme(vieja);
  }
  GrabaPredeterminado(codigo);
  return true;
}

void FrmConfiguraDudereaLogica::GrabaPredeterminado(const QString& codigo) {
  // The company's default as this window read it: ticked, it names this
  // layout; unticked, a default that named it (or none) falls back to "F".
  const QVariant tipofac = db::recordValue(empresaLeida_, QStringLiteral("emp_tipofac"));
  const QString actual = TorRCom::TextoNoNulo(tipofac).trimmed();
  if (c.predeterminado)
    grabaEmpresa(QStringLiteral("emp_tipofac"), codigo);
  else if (!tipofac.isNull() && (actual == codigo || actual.isEmpty()))
    grabaEmpresa(QStringLiteral("emp_tipofac"), QStringLiteral("F"));
  MMain::TipoDuderea = codigo;
}

bool FrmConfiguraDudereaLogica::Borra() {
  if (Formato.isEmpty()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El formato no se ha grabado todavía: no hay nada que eliminar."), kInfo,
                              MMain::TituloAplicacion);
    return false;
  }
  if (ModMsgBox::MuestraMensaje(QStringLiteral("¿Está seguro de que desea eliminar el formato ") + Formato + "?", kSiNo,
                                MMain::TituloAplicacion) != kSi)
    return false;
  borraFormato(Formato, MMain::CodEmpresa);
  // The company's default must not name a layout that is gone.
  ejecuta(empresas(), QStringLiteral("UPDATE empresas SET emp_tipofac = 'F' WHERE emp_cod = ? AND emp_tipofac = ?"),
          {MMain::CodEmpresa, Formato});
  if (MMain::TipoDuderea == Formato) MMain::TipoDuderea = QStringLiteral("F");
  ModMsgBox::MuestraMensaje(QStringLiteral("Se ha eliminado el formato"), kInfo, MMain::TituloAplicacion);
  return true;
}

QString FrmConfiguraDudereaLogica::FicheroPersonal() {
  const QString base = CalculaPlantilla();
  const QString nombre = NombrePersonal(MMain::CodEmpresa, base, Formato);
  if (!ExisteInforme(nombre)) {
    const QString plantilla = NombrePlantilla(base);
    const QString origen = MICrystal::FicheroDefinicion(plantilla);
    const QString destino = MICrystal::FicheroDefinicionDestino(nombre);
    if (origen.isEmpty() || !CopiaSegura(origen, destino)) {
      ModMsgBox::MuestraMensaje(QStringLiteral("No se ha podido crear el fichero ") + destino +
                                    QStringLiteral(" a partir de ") + plantilla,
                                16, MMain::TituloAplicacion);
      return {};
    }
  }
  return nombre;
}

bool FrmConfiguraDudereaLogica::Avanzado() {
  if (!CompruebaYGuardaLogo()) return false;
  // A layout that could not be stored has no personal file to open.
  if (!GrabaFormato(true) || Formato.isEmpty()) return false;
  const QString nombre = FicheroPersonal();
  if (nombre.isEmpty()) return false;
  Ganchos().Disenador(MICrystal::FicheroDefinicionDestino(nombre));
  Editado = QStringLiteral("S");
  if (Delante) Delante();
  return ModificaFormato(Formato);
}

// ---- sample page and preview ----------------------------------------------------

QString FrmConfiguraDudereaLogica::FicheroMuestra() const {
  return paths::local(MMain::RutaInf + "\\img\\VPrev" + CalculaPlantilla() +
                      (c.contacto ? QStringLiteral("con") : QStringLiteral("sin")) + ".jpg");
}
QString FrmConfiguraDudereaLogica::FicheroLopd() const { return paths::local(MMain::RutaInf + "\\img\\vprevlopd.jpg"); }
QString FrmConfiguraDudereaLogica::FicheroRegistro() const {
  return paths::local(MMain::RutaInf + "\\img\\vprevregmer.jpg");
}

void FrmConfiguraDudereaLogica::PreparaTablaVacia() {
  Emitir::Peticion p;
  p.formato = QStringLiteral("F1");
  p.tipoSalida = 0;
  p.bancoEmpresa = 1;
  p.facturaDesde = p.facturaHasta = QStringLiteral("1");
  p.serie = QStringLiteral("23");
  p.fechaDesde = p.fechaHasta = QStringLiteral("01/01/1900");
  p.clienteDesde = QStringLiteral("1");
  p.clienteHasta = QStringLiteral("9999999");
  const QString tabla = Emitir::Tabla(QStringLiteral("lisfac"));
  ModSQL::BorraTablaCadena(tabla, MMain::ConexionEmpresa);
  ModSQL::EjecutaCadena(Emitir::ConsultaListaZerorivu(p), MMain::ConexionEmpresa, true);
}

QStringList FrmConfiguraDudereaLogica::ColumnasLineaFicticia() {
  return {"Fac_cod",   "FecFac",      "Serie",    "Cli_cod",   "fac_ven",   "sBasIva",   "SCuoIva",
          "SumBas",    "TotPagar",    "Fac_ent",  "TotDto",    "TotRec",    "TotRet",    "fac_TVentaTexto",
          "PorIva",    "Fac_dia",     "Fac_can",  "Fac_des",   "Fac_dto",   "Fac_Iva",   "BaseLin",
          "Totlin",    "TipSerie",    "Cli_Nif",  "Cli_nom",   "Cli_Sig",   "Cli_dom",   "Cli_num",
          "Cli_pis",   "Cli_pue",     "Cli_esc",  "CLi_cpo",   "Cli_pob",   "Cli_pro",   "FPago",
          "FormaPago", "CCC",         "NFRect",   "CifEmp",    "NomEmp",    "DirEmp",    "PobEmp",
          "ProEmp",    "TelEmp",      "EmailEmp", "httpEmp",   "RegistroEmp", "LopEmp",  "CriCp",
          "DFA_Cod",   "DFA_NPed",    "DFA_NAlb", "DFA_CObra", "DFA_Texto", "DFA_Notas"};
}

void FrmConfiguraDudereaLogica::InsertaLineaFicticia() {
  const QDateTime d(QDate(2000, 1, 1), QTime());
  const db::Params v{1, d, "01", 1, d, 1000, 100, 1000, 1000, 1000, 1000, 1000, 1000, " ", "PIva", d, 1,
                     "Descripcion Producto/servicio", 1000, 18, 1000, 1000, "A", "123456789L", "Nombre", "CL", "calle",
                     10, 1, "1", " ", "99999", "Poblacion", "Provincia", 1, "Forma de pago", "9999999999999999",
                     "NFRect", "999999999L", "Empresa", "C/ Direccion, numero, piso", QStringLiteral("Población"),
                     "Provincia", "999999999", "correo@ejemplo.invalid", "www.ejemplo.invalid", "Registro mercantil",
                     "Ley Organica de Proteccion de Datos Personales", "N", 0, "", "", "", "", ""};
  const QString tabla = Emitir::Tabla(QStringLiteral("lisfac"));
  const QStringList cols = ColumnasLineaFicticia();
  QStringList marcas;
  for (int i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
  db::Connection& c = MMain::ConexionBDEmpresa();
  const QString sql = "INSERT INTO " + tabla + " (" + cols.join(',') + ") VALUES (" + marcas.join(',') + ")";
  try {
    db::Transaction tr(c);
    c.execute("DELETE FROM " + tabla);
    c.execute(sql, v);
    tr.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    throw;
  }
}

void FrmConfiguraDudereaLogica::FormulasVistaPrevia() const {
  TorRCom::Vector& n = MICrystal::NombresFormulas;
  TorRCom::Vector& v = MICrystal::ValoresFormulas;
  n.reset();
  v.reset();
  auto add = [&](const QString& nombre, const QString& valor) {
    TorRCom::AnadeAVector(n, nombre);
    TorRCom::AnadeAVector(v, valor);
  };
  add("empresa", {});
  add("cif", {});
  add("direccion", {});
  add("IGIC", "N");
  add("verRegistro", sn(c.registro));
  add("verLOPD", sn(c.lopd));
  add("verContacto", alineacionLetra());
  if (EsBaseConLogo(CalculaPlantilla())) {
    add("RutaLogo", c.rutaLogo + c.txtLogo);
    add("PosLogo", c.posDer ? QStringLiteral("D") : QStringLiteral("I"));
  }
}

QString FrmConfiguraDudereaLogica::InformeVistaPrevia() const {
  const QString a = DameBase(Formato), b = CalculaPlantilla();
  if (Editado == QLatin1String("S") && a == b) return NombrePersonal(MMain::CodEmpresa, b, Formato);
  return NombrePlantilla(b);
}

bool FrmConfiguraDudereaLogica::VistaPrevia() {
  ModMsgBox::MuestraMensaje(
      QStringLiteral("Se mostrará un ejemplo de duderea con datos ficticios para que pueda observar la disposición de "
                     "los elementos de la duderea.") +
          "\n\n" + QStringLiteral("Podrá ver el resultado final al generar sus propias zerorivu"),
      kInfo, MMain::TituloAplicacion);
  if (!CompruebaYGuardaLogo()) return false;
  try {
    InsertaLineaFicticia();
  } catch (const db::Error&) {
    return false;
  }
  FormulasVistaPrevia();
  const QString tabla = Emitir::Tabla(QStringLiteral("lisfac"));
  return Ganchos().Imprime(tabla, InformeVistaPrevia(), tabla + ".Fac_LIN", Ventana);
}

// ---- copy to another company ------------------------------------------------------

bool FrmExportarModeloLogica::Acepta() {
  const QString codigo = CodigoDeNumero(txtNumero.trimmed());
  bool ok = false;
  const std::int32_t destino = txtEmpresa.trimmed().toInt(&ok);
  if (!ok || destino <= 0 ||
      empresas().query(QStringLiteral("SELECT emp_cod FROM empresas WHERE emp_cod = ?"), {destino})->eof()) {
    ModMsgBox::MuestraMensaje(QStringLiteral("La empresa ") + txtEmpresa.trimmed() + QStringLiteral(" no existe."), kInfo,
                              MMain::TituloAplicacion);
    foco(Foco, QStringLiteral("txtEmpresa"));
    return false;
  }
  const QString empresa = QString::number(destino);
  if (o_.existeFormato(codigo, destino)) {
    if (ModMsgBox::MuestraMensaje("La empresa " + empresa + " tiene un modelo " + codigo + QStringLiteral(". ¿Desea sobreescribirlo?"),
                                  kSiNo, MMain::TituloAplicacion) != kSi) {
      foco(Foco, QStringLiteral("txtNumero"));
      return false;
    }
    o_.borraFormato(codigo, destino);
  }
  const QString base = o_.CalculaPlantilla();
  const Controles& c = o_.c;
  const QString origen = NombrePersonal(MMain::CodEmpresa, base, CodigoDeNumero(c.numero.trimmed()));
  const bool editado = ExisteInforme(origen);
  const QString sql = QStringLiteral(
      "INSERT INTO formatos (CodEmp,Apli,Formato,Descripcion,PosLogo,FormBase,Lopd,DatRegistro,DatContacto,Editado,"
      "Multibase,TextoRegistro,TextoLopd,FechaCreacion) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  try {
    db::Connection& cn = empresas();
    db::Transaction tr(cn);
    cn.lockNumbering(QStringLiteral("formatos"));
    cn.execute(QStringLiteral("DELETE FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"), {empresa, codigo});
    cn.execute(sql, {empresa, QStringLiteral("F"), codigo, c.descripcion, PosLogoDeBase(base), base, sn(c.lopd),
                     sn(c.registro), c.contacto ? c.alineacion.left(1) : QString(), sn(editado), sn(c.multibase),
                     c.registro ? c.textoRegistro : QString(), c.lopd ? c.textoLopd : QString(),
                     QDateTime(QDate::currentDate(), QTime())});
    tr.commit();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    return false;
  }
  if (editado) {
    const QString copia = MICrystal::FicheroDefinicionDestino(NombrePersonal(destino, base, codigo));
    if (!CopiaSegura(MICrystal::FicheroDefinicionDestino(origen), copia)) {
      // The row must not promise a personal design the target does not have.
      ejecuta(empresas(), QStringLiteral("UPDATE formatos SET Editado = 'N' WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
              {empresa, codigo});
      ModMsgBox::MuestraMensaje(QStringLiteral("No se ha podido copiar el diseño del formato a ") + copia, 16,
                                MMain::TituloAplicacion);
      return false;
    }
  }
  if (chkExportLogo &&
      !ejecuta(empresas(), QStringLiteral("UPDATE empresas SET emp_logo = ? WHERE emp_cod = ?"),
               {c.rutaLogo + c.txtLogo, destino}))
    return false;
  ModMsgBox::MuestraMensaje(QStringLiteral("Se ha exportado el formato"), kInfo, MMain::TituloAplicacion);
  return true;
}

}  // namespace DisenoDuderea
