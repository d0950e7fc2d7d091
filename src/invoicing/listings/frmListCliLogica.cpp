#include "invoicing/listings/frmListCliLogica.h"

#include "collections/ImpPlant.h"
#include "foundation/Estado.h"
#include "invoicing/listings/FrmlsecLogica.h"
#include "seam/MessageSeam.h"
#include "startup/MMain.h"

#include <QtMath>

namespace listados {

const std::array<CajaCliente, kCajasCliente> CajasCliente = {{
    {"Código", 6},           {"Nombre", 26},       {"Nif", 11},           {"Dirección", 31},
    {"C.Postal", 6},         {"Población", 21},    {"Provincia", 21},     {"Teléfono", 10},
    {"Fax", 10},             {"Banco", 9},         {"cuenta", 13},        {"% Retenc", 5},
    {"% Descuen", 7},        {"Recargo", 4},       {"Tarifa", 4},         {"Día Pago", 5},
    {"Serie", 4},            {"Sección", 4},       {"Banco Emp", 5},      {"Días Aplaza", 8},
    {"C.Soporte", 10},       {"Cta Contab", 12},   {"Agente", 6},         {"N.Comercial", 31},
    {"Lg.Nacimien.", 31},    {"Pueblo", 25},       {"Tel. Móvil", 15},    {"Email", 50},
    {"Nom. Largo", 24},      {"Porcen. Part.", 24}, {"Tipo Actualización", 24}, {"IBAN", 35},
    {"BIC", 12},             {"P. Contacto", 36},  {"Not Cliente", 24},   {"Referen. 1", 100},
    {"Referen. 2", 100},     {"Comentario", 150},
}};

const std::array<const char*, 24> OrdenesCliente = {
    "0  - Código",      "1  - Nombre y Ape. ", "2  - Nif.",        "3  - Dirección.",  "4  - Cod.Postal.",
    "5  - Población.",  "6  - Provincia.",     "7  - Teléfono.",   "8  - Fax.",        "9  - Banco.",
    "10- Cuenta.",      "11- % Ret.",          "12- % Dto.",       "13- Recargo.",     "14- Tarifa.",
    "15- Día Pago.",    "16- Serie.",          "17- Sección.",     "18- B. Empresa.",  "19- D. Aplaza.",
    "20- Cod. Sopr.",   "21- C.Contable.  ",   "22- Agente ",      "23- N.Comercial"};

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
QString blancos(int n) { return QString(n, ' '); }

// Titles as the listing heads its columns; their length is the width.
QString tituloBase(int i) {
  switch (i) {
    case 2: return "NIF       ";
    case 3: return u("Dirección") + blancos(21);
    case 4: return "C Pos";
    case 5: return u("Población") + blancos(11);
    case 6: return "Provincia" + blancos(11);
    case 7: return u("Teléfono ");
    case 8: return "Fax      ";
    case 9: return "Banco   ";
    case 10: return "Cuenta      ";
    case 11: return "%Ret";
    case 12: return "%Des  ";
    case 13: return "Rec";
    case 14: return "Tar";
    case 15: return "Pago";
    case 16: return "Ser";
    case 17: return "Sec";
    case 18: return "B E ";
    case 19: return "D Apla ";
    case 20: return "C Sopor  ";
    case 21: return " CContable ";
    case 22: return "Age  ";
    case 23: return "Nombre Comercial" + blancos(14);
    case 24: return "Lugar Nacimiento" + blancos(14);
    case 25: return "Pueblo" + blancos(18);
    case 26: return u("Tel Móvil     ");
    case 27: return "Email" + blancos(45);
    case 29: return "% Part.";
    case 30: return "Tipo Act.";
    case 31: return "IBAN" + blancos(30);
    case 32: return "BIC" + blancos(8);
    case 33: return "Persona Contacto" + blancos(24);
    case 34: return "Notas" + blancos(24);
    case 35: return "Referencia 1" + blancos(24);
    case 36: return "Referencia 2" + blancos(24);
    case 37: return "Comentario" + blancos(26);
    default: return {};
  }
}

QString nulo(const QString& c) { return "COALESCE(" + c + ",'')"; }

// The columns that hold numbers: they sort as numbers.
bool ordenNumerico(int caja) { return QList<int>{11, 12, 14, 15, 18, 19, 22, 29, 30}.contains(caja); }

}  // namespace

QString TextoCampo(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
      const double d = v.toDouble();
      if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
      QString s = QString::number(d, 'f', 6);
      while (s.endsWith('0')) s.chop(1);
      if (s.endsWith('.')) s.chop(1);
      return s;
    }
    default:
      return v.toString();
  }
}

frmListCliLogica::frmListCliLogica(const QString& tipo) {
  tipo_ = tipo == QLatin1String("P") ? QStringLiteral("P") : QStringLiteral("C");
  tabla_ = tipo_ == QLatin1String("P") ? QStringLiteral("Proveedo") : QStringLiteral("Clientes");
  p_.Chkcampo[0] = true;
  PonValoresIniciales();
}

QString frmListCliLogica::Caption() const {
  return tipo_ == QLatin1String("P") ? u("Generación de Listado de Proveedores") : u("Generación de Listado de Clientes");
}

QString frmListCliLogica::Titulo() const {
  return tipo_ == QLatin1String("P") ? u("     Listado              de         Proveedores") : u("Listado de Clientes");
}

void frmListCliLogica::PonValoresIniciales() {
  for (int i = 1; i < kCajasCliente; ++i) p_.Chkcampo[i] = false;
  p_.Chkcampo[0] = true;
  p_.Chkmor = false;
  p_.Chkasig = true;
  p_.CmbFiltroClientes = 0;
  const bool proveedores = tipo_ == QLatin1String("P");
  p_.VerAsig = p_.VerColab = p_.VerPorcen = !proveedores;
  if (proveedores) p_.Chkasig = false;
  p_.VerMoroso = MMain::ExisteMarcador(QStringLiteral("dir.con"));
  p_.Txtcli1 = "1";
  p_.Txtcli2 = "999999";
  p_.Txttipo1 = "0";
  p_.Txttipo2 = "999999";
  p_.txtPro1 = "0";
  p_.txtPro2 = "99";
  p_.Txtcab = proveedores ? QStringLiteral("LISTADO FICHERO DE PROVEEDORES") : QStringLiteral("LISTADO DEL FICHERO DE CLIENTES");
  p_.Lstord = 0;
  p_.CmbTipo = 0;
  CuentaPosiciones();
}

void frmListCliLogica::CambiaCampo(int caja, bool marcada) {
  if (caja <= 0 || caja >= kCajasCliente) return;
  p_.Chkcampo[caja] = marcada;
  if (caja == 28 && marcada) p_.Chkcampo[1] = true;
  if (caja == 29 && marcada) p_.Chkasig = false;
  CuentaPosiciones();
}

void frmListCliLogica::CuentaPosiciones() {
  int ancho = 0;
  for (int i = 0; i < kCajasCliente; ++i)
    if (p_.Chkcampo[i]) ancho += CajasCliente[i].posiciones;
  if (p_.Chkcampo[28]) ancho += CajasCliente[28].posiciones;
  p_.Lblpos = ancho;
  bool soloExportar = false;
  for (int i = 34; i <= 37; ++i) soloExportar = soloExportar || p_.Chkcampo[i];
  p_.lblAviso = ancho > 130;
  p_.Imprimir = !p_.lblAviso && !soloExportar;
}

bool frmListCliLogica::ValidaDatos(int campo, bool todo) {
  QString* clientes[2] = {&p_.Txtcli1, &p_.Txtcli2};
  for (int i = 0; i < 2; ++i)
    if ((campo == i || todo) && !ValidaCampo(Campo::Cliente, *clientes[i])) return false;
  QString* colaboradores[2] = {&p_.Txttipo1, &p_.Txttipo2};
  if (tipo_ != QLatin1String("P"))
    for (int i = 0; i < 2; ++i)
      if ((campo == i + 2 || todo) && !ValidaCampo(Campo::Agente, *colaboradores[i])) return false;
  if (!todo) return true;
  bool bien = true;
  if (p_.Txtcab.trimmed().isEmpty()) {
    seam::message(u(" Debe especificar un título para la consulta."), 16, MMain::TituloAplicacion);
    bien = false;
  }
  for (int i = 34; i <= 37; ++i)
    if (p_.Chkcampo[i]) p_.Chkasig = false;
  return bien;
}

QString frmListCliLogica::expresion(int i) const {
  const QString t = tabla_ + '.';
  switch (i) {
    case 1:
      return db::concat({nulo("DirCon.dir_ape1"), "' '", nulo("DirCon.dir_ape2"), "' '", nulo("DirCon.dir_nom")});
    case 2: return t + "cli_nif";
    case 3:
      return db::concat({nulo("DirCon.dir_sig"), "' '", "LEFT(" + nulo("DirCon.dir_dom") + ",23)", "' '",
                         "LTRIM(RTRIM(" + nulo("DirCon.dir_num") + "))", "' '",
                         "LTRIM(RTRIM(" + nulo("DirCon.dir_pis") + "))", "' '",
                         "LTRIM(RTRIM(" + nulo("DirCon.dir_pue") + "))", "' '",
                         "LTRIM(RTRIM(" + nulo("DirCon.dir_esc") + "))"});
    case 4: return "DirCon.dir_cpo";
    case 5: return "DirCon.dir_pob";
    case 6: return "DirCon.dir_pro";
    case 7: return "DirCon.dir_tel";
    case 8: return "DirCon.dir_fax";
    case 9: return t + "cli_ban";
    case 10: return t + "cli_cta";
    case 11: return t + "cli_ret";
    case 12: return t + "cli_dto";
    case 13: return t + "cli_rec";
    case 14: return t + "cli_tar";
    case 15: return t + "cli_pago";
    case 16: return t + "cli_ser";
    case 17: return t + "cli_sec";
    case 18: return t + "cli_bemp";
    case 19: return t + "cli_aplaza";
    case 20: return t + "cli_sop";
    case 21: return t + "cli_ccta";
    case 22: return t + "age_cod";
    case 23: return "DirCon.Dir_raz";
    case 24: return t + "cli_lgNac";
    case 25: return "DirCon.Dir_Pueblo";
    case 26: return "DirCon.Dir_Movil";
    case 27: return "DirCon.Dir_Email";
    case 29: return t + "Cli_PartComu";
    case 30: return t + "Cli_TarAct";
    case 31: return t + "Iban";
    case 32: return t + "Bic";
    case 33: return t + "Cli_PCon";
    case 34: return "NotCli.Notas";
    case 35: return t + "Cli_Refer1";
    case 36: return t + "Cli_Refer2";
    case 37: return t + "Cli_Comen";
    default: return {};
  }
}

void frmListCliLogica::CargaCampos() {
  campos_.fill({});
  titulos_.fill({});
  cabecera_ = u("Código ");
  for (int i = 1; i < kCajasCliente; ++i) {
    if (!p_.Chkcampo[i] || i == 28) continue;
    campos_[i] = expresion(i);
    if (i == 1) {
      const QString quien = tipo_ == QLatin1String("P") ? QStringLiteral("Proveedor") : QStringLiteral("Cliente");
      titulos_[i] = p_.Chkcampo[28] ? ("Nombre del " + quien).leftJustified(50, ' ', true)
                                    : "Nombre del " + quien + blancos(7);
    } else {
      titulos_[i] = tituloBase(i);
    }
    cabecera_ += titulos_[i] + ' ';
  }
}

int frmListCliLogica::ordenElegido() const {
  const int i = p_.Lstord;
  return i > 0 && i < kCajasCliente && !campos_[i].isEmpty() ? i : 0;
}

std::optional<std::vector<frmListCliLogica::Fila>> frmListCliLogica::leeFilas() {
  if (ordenElegido() == 0) p_.Lstord = 0;
  const QString t = tabla_;
  const bool proveedores = tipo_ == QLatin1String("P");
  const bool asignados = p_.Chkasig && !proveedores;
  QString sql = "SELECT " + QString(asignados ? "DISTINCT " : "") + t + ".cli_cod AS cli_cod";
  for (int i = 1; i < kCajasCliente; ++i)
    if (!campos_[i].isEmpty()) sql += ", " + campos_[i] + " AS c" + QString::number(i);
  // The sort value: an absent one sorts as an empty text or 0 on both engines.
  const int orden = p_.Chkcampo[30] ? 30 : ordenElegido();
  if (orden > 0) sql += ", COALESCE(" + campos_[orden] + (ordenNumerico(orden) ? ", 0)" : ", '')") + " AS Orden";
  if (asignados)
    sql += " FROM " + t + " INNER JOIN Rakoval.dbo.DirCon DirCon ON " + t + ".Cli_Nif = DirCon.Dir_Nif AND " + t +
           ".Cli_NDirCli = DirCon.Dir_NDir INNER JOIN lineas ON " + t + ".Cli_cod = lineas.Cli_cod";
  else
    sql += " FROM " + t + " LEFT JOIN Rakoval.dbo.DirCon DirCon ON (" + t + ".Cli_NDirCli = DirCon.Dir_NDir) AND (" + t +
           ".Cli_Nif = DirCon.Dir_Nif)";
  if (p_.Chkcampo[34]) sql += " LEFT JOIN NotCli ON " + t + ".Cli_Cod = NotCli.Cli_Cod";

  std::array<std::int32_t, 2> cli{}, age{}, pro{};
  const std::array<QString, 2> tcli{p_.Txtcli1, p_.Txtcli2}, tage{p_.Txttipo1, p_.Txttipo2},
      tpro{p_.txtPro1, p_.txtPro2};
  if (!LeeLimites({{u("Cliente"), &tcli, &cli}})) return std::nullopt;
  if (!proveedores && !LeeLimites({{"Colaborador", &tage, &age}})) return std::nullopt;
  if (!LeeLimites({{"Provincia", &tpro, &pro}})) return std::nullopt;
  db::Params v{cli[0], cli[1]};
  sql += " WHERE " + t + ".cli_cod >= ? AND " + t + ".cli_cod <= ?";
  if (!p_.txtClaImp.trimmed().isEmpty()) {
    sql += " AND " + t + ".cli_ClaImp = ?";
    v << p_.txtClaImp.trimmed();
  }
  if (!proveedores) {
    sql += " AND " + t + ".age_Cod >= ? AND " + t + ".age_Cod <= ?";
    v << age[0] << age[1];
  }
  if (pro[0] != 0 && pro[1] != 99) {
    sql += " AND " + FrmlsecLogica::SeccionSql("LEFT(DirCon.Dir_Cpo,2)") + " BETWEEN ? AND ?";
    v << pro[0] << pro[1];
  }
  if (p_.Chkmor) sql += " AND " + t + ".cli_mor = 'S'";
  if (p_.CmbTipo > 0) {
    sql += " AND " + t + ".cli_cola = ?";
    v << p_.CmbTipo - 1;
  }
  if (p_.Chkcampo[29]) sql += " AND " + t + ".Cli_PartComu <> 0";
  if (p_.CmbFiltroClientes == 0) sql += " AND ISNULL(" + t + ".Cli_Baja,'') <> 'S'";
  else if (p_.CmbFiltroClientes == 1) sql += " AND ISNULL(" + t + ".Cli_Baja,'') = 'S'";
  sql += orden == 0 ? " ORDER BY cli_cod" : " ORDER BY Orden, cli_cod";

  std::vector<Fila> filas;
  auto rs = MMain::ConexionBDEmpresa().query(sql, v);
  for (; !rs->eof(); rs->moveNext()) {
    Fila f;
    f.codigo = rs->value(QStringLiteral("cli_cod"));
    for (int i = 1; i < kCajasCliente; ++i)
      if (!campos_[i].isEmpty()) f.valores[i] = rs->value("c" + QString::number(i));
    if (rs->fieldIndex(QStringLiteral("Orden")) >= 0) f.orden = rs->value(QStringLiteral("Orden"));
    filas.push_back(std::move(f));
  }
  return filas;
}

namespace {
// The accounting account right-aligned in 11, as a number when it is one.
QString cuentaContable(const QVariant& v) {
  QString s = TextoCampo(v).trimmed();
  bool ok = false;
  const double d = s.toDouble(&ok);
  if (ok) s = QString::number(qint64(std::llround(d)));
  return s.rightJustified(11, ' ');
}
QString texto(int i, const QVariant& v) { return i == 21 && !v.isNull() ? cuentaContable(v) : TextoCampo(v); }
}  // namespace

QString frmListCliLogica::LlenaListcli() {
  const auto leidas = leeFilas();
  if (!leidas) return {};
  const std::vector<Fila>& filas = *leidas;
  const QString tabla = TablaListcli();
  const bool conOrden = p_.Chkcampo[30] || ordenElegido() > 0;
  const int orden = p_.Chkcampo[30] ? 30 : ordenElegido();
  const bool numerico = ordenNumerico(orden);
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction tr(c);
  c.execute("DROP TABLE IF EXISTS " + tabla);
  c.execute("CREATE TABLE " + tabla + " (cli_cod INT, Campo NVARCHAR(1000)" +
            (conOrden ? QString(numerico ? ", Orden FLOAT" : ", Orden NVARCHAR(255)") : QString()) + ")");
  const QString ins = "INSERT INTO " + tabla + (conOrden ? " (cli_cod, Campo, Orden) VALUES (?, ?, ?)"
                                                         : " (cli_cod, Campo) VALUES (?, ?)");
  for (const Fila& f : filas) {
    QString linea = TextoCampo(f.codigo).leftJustified(6, ' ', true);
    for (int i = 1; i < kCajasCliente; ++i)
      if (!campos_[i].isEmpty()) linea += ' ' + texto(i, f.valores[i]).leftJustified(int(titulos_[i].size()), ' ', true);
    db::Params v{f.codigo, linea};
    if (conOrden) v << (numerico ? QVariant(f.orden.toDouble()) : QVariant(TextoCampo(f.orden)));
    c.execute(ins, v);
  }
  tr.commit();
  return conOrden ? tabla + ".Orden," + tabla + ".cli_cod" : tabla + ".cli_cod";
}

db::Recordset frmListCliLogica::Exportacion() {
  const auto leidas = leeFilas();
  if (!leidas) return {};
  const std::vector<Fila>& filas = *leidas;
  // The address goes out 40 wide.
  std::array<QString, kCajasCliente> titulos = titulos_;
  if (!titulos[3].isEmpty()) titulos[3] += blancos(10);
  std::vector<db::Column> columnas;
  db::Column cod;
  cod.name = "cli_cod";
  cod.type = 3;
  columnas.push_back(cod);
  for (int i = 1; i < kCajasCliente; ++i)
    if (!campos_[i].isEmpty()) {
      db::Column col;
      col.name = titulos[i];
      columnas.push_back(col);
    }
  std::vector<std::vector<QVariant>> datos;
  for (const Fila& f : filas) {
    std::vector<QVariant> fila{f.codigo};
    for (int i = 1; i < kCajasCliente; ++i) {
      if (campos_[i].isEmpty()) continue;
      if (i >= 34) fila.push_back(TextoCampo(f.valores[i]));
      else if (f.valores[i].isNull()) fila.push_back(QVariant());
      else fila.push_back(texto(i, f.valores[i]).left(int(titulos[i].size())));
    }
    datos.push_back(std::move(fila));
  }
  return db::Recordset::fromRows(std::move(columnas), datos);
}

QString frmListCliLogica::Informe() const {
  return p_.Lblpos > 80 ? QStringLiteral("LCliFHSql.rpt") : QStringLiteral("LCliFVSql.rpt");
}

bool frmListCliLogica::GeneraListado(bool preliminar, QWidget* padre) {
  if (!ValidaDatos(0, true)) return false;
  CargaCampos();
  bool hecho = false;
  const QString orden = LlenaListcli();
  if (!orden.isEmpty()) {
    VaciaFormulas();
    AnadeFormula("empresa", FormulaEmpresa());
    AnadeFormula("Titulo", p_.Txtcab);
    AnadeFormula("Cabecera", cabecera_);
    if (p_.Chkcampo[29]) {
      auto rs = MMain::ConexionBDEmpresa().query(
          "SELECT SUM(Cli_PartComu) As Total FROM Clientes WHERE Cli_PartComu <> 0");
      const double total = rs->eof() ? 0 : rs->value(0).toDouble();
      AnadeFormula("TotPorcen", TextoCampo(total) + "%");
    }
    hecho = Imprime()(TablaListcli(), Informe(), preliminar, padre, orden);
  }
  PonValoresIniciales();
  return hecho;
}

bool frmListCliLogica::Exporta(QString fichero) {
  if (fichero.isEmpty()) return false;
  if (!fichero.contains('.')) fichero += ".txt";
  bool hecho = false;
  if (ValidaDatos(0, true)) {
    CargaCampos();
    db::Recordset rs = Exportacion();
    if (!rs.isOpen()) {
      // a range was refused (already said)
    } else if (rs.eof()) {
      seam::message("No existen datos para exportar", 64, MMain::TituloAplicacion);
    } else if (ImpPlant::ExportaTextoDelimitado(fichero, rs)) {
      seam::message(u("Proceso de exportación Terminado"), 64, MMain::TituloAplicacion);
      hecho = true;
    }
    PonValoresIniciales();
  }
  return hecho;
}

}  // namespace listados
