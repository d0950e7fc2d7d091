#include "exchange/xml/ModImporCli.h"
#include "db/Importes.h"

#include "db/Database.h"
#include "exchange/xml/ArbolXml.h"
#include "files/FalloFichero.h"
#include "foundation/Bancos.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/Mutilidades.h"
#include "foundation/TorRCom.h"
#include "invoicing/routines/ImportesLinea.h"
#include "invoicing/routines/RutComu.h"
#include "parties/ClsCliente.h"
#include "seam/MessageSeam.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

namespace ModImporCli {

namespace {

using exchange::ArbolXml;
using exchange::ErrorXml;

const QString kDirCon = QStringLiteral("Rakoval.dbo.DirCon");
const QString kActivo = QStringLiteral("isnull(Cli_Baja,'')<>'S'");

// ---- values of the file ---------------------------------------------------------

// A number written with a decimal comma or point alike; empty reads 0. Not
// a number ("nan"), the infinities and what lies beyond the range of the
// amount columns are refused alike, on either engine.
double numero(const QString& texto) {
  QString s = texto.trimmed();
  if (s.isEmpty()) return 0;
  s.replace(',', '.');
  bool ok = false;
  const double v = s.toDouble(&ok);
  if (!ok || !std::isfinite(v)) throw ErrorXml(QStringLiteral("«%1» no es un número").arg(texto.trimmed()));
  return v;
}

std::int32_t entero(const QString& texto, double minimo, double maximo) {
  const double v = numero(texto);
  const double r = db::importes::redondea(v, 0);
  if (r < minimo || r > maximo) throw ErrorXml(QStringLiteral("«%1» está fuera de rango").arg(texto.trimmed()));
  return std::int32_t(r);
}

// A date written day/month/year (slashes or hyphens) or year-month-day; a
// time after it is passed over.
QDate fecha(const QString& texto) {
  QString s = texto.trimmed();
  if (s.size() > 10 && (s[10] == 'T' || s[10] == ' ')) s = s.left(10);
  for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd-MM-yyyy", "d-M-yyyy"}) {
    const QDate d = QDate::fromString(s, QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  throw ErrorXml(QStringLiteral("«%1» no es una fecha").arg(texto.trimmed()));
}

QDateTime conHora(const QDate& d) {
  return QDateTime(d.isValid() && d.year() > 1900 ? d : db::emptyDate(), QTime(0, 0));
}

bool soloDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar ch : t)
    if (!ch.isDigit() || ch.unicode() > 127) return false;
  return true;
}

QString texto(const db::Recordset& rs, int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toString(); }

// ---- where the import stands, for the message of a failure ------------------------

class Ruta {
 public:
  class Paso {
   public:
    Paso(Ruta& r, const QString& nombre) : r_(r), excepciones_(std::uncaught_exceptions()) {
      r_.pasos_ << nombre;
    }
    ~Paso() {
      // Left while an error unwinds: the step stays named for the message.
      if (std::uncaught_exceptions() == excepciones_) r_.pasos_.removeLast();
    }

   private:
    Ruta& r_;
    int excepciones_;
  };
  QString texto() const { return pasos_.join(QStringLiteral(" / ")); }
  void limpia() { pasos_.clear(); }

 private:
  QStringList pasos_;
};

// ---- the run -----------------------------------------------------------------------

class Importador {
 public:
  Importador(db::Connection& c, const ArbolXml& a) : c_(c), a_(a) {}

  // Holds the numbering of everything an import numbers, always in this
  // order, for the whole transaction.
  void bloqueaNumeracion() {
    c_.lockNumbering(QStringLiteral("Clientes"));
    BloqueaRegistro(c_);
    c_.lockNumbering(QStringLiteral("Expedien"));
    c_.lockNumbering(QStringLiteral("Gestiones"));
    c_.lockNumbering(QStringLiteral("CabFac"));
    c_.lockNumbering(QStringLiteral("Entregas"));
  }

  void Gestiones();
  void Zerorivu();
  // Before the unit of work: the IBAN question of each client account of an
  // invoice file that disagrees with the IBAN the client already carries,
  // asked in the file's order; the import takes the answers from here.
  void PreguntasZerorivu();
  QString donde() const { return ruta_.texto(); }

 private:
  // ---- shared ----
  QVariant valor(const QString& sql, const db::Params& p = {}) {
    auto rs = c_.query(sql, p);
    return rs->eof() ? QVariant() : rs->value(0);
  }
  qint64 siguiente(const QString& sql, const db::Params& p = {}) {
    const QVariant v = valor(sql, p);
    return v.isNull() ? 1 : v.toLongLong() + 1;
  }
  QString nombre(int n) const { return a_.nodo(n).nombre.toUpper(); }
  QString textoDe(int n) const { return a_.Texto(n); }
  QString provincia(const QString& codigo);
  QString siglaDeVia(const QString& via);
  void completaPoblacion(RegistroDireccion& r);
  void ponNombres(ClsCliente& cli, RegistroDireccion& r);
  // The client of this tax number and street, or a new address and client.
  void buscaOCreaPersona(ClsCliente& cli, RegistroDireccion& r, bool& nuevo);
  qint64 siguienteCliente() { return siguiente(QStringLiteral("SELECT MAX(cli_cod) FROM Clientes")); }

  // ---- procedure files ----
  std::int32_t empresaComoCliente();
  QString importaPersona(int nodo, const QString& fechaPres, std::int32_t empresa, bool titular);
  QString creaExpediente(const QString& rol, std::int32_t cliente, const QString& fechaPres, std::int32_t empresa);

  // ---- invoice files ----
  int primerBancoEmpresa();
  bool existeSerie(const QString& serie);
  void creaSerieSiFalta(const QString& serie);
  void cuentaBancaria(ClsCliente& cli, const QString& texto);
  void importaCliente(int nodo);
  void importaFacturas(int nodoCliente, std::int32_t cliente, std::int32_t colaborador);
  std::int32_t siguienteFactura(const QString& serie);
  // Every CLIENTE below the root, at any depth, in document order; nothing
  // is looked for inside a client.
  template <class F>
  void recorreClientes(F cada);
  // The accounts the reading pass met, in order: the account, the IBAN it
  // was checked against and the one the answer kept.
  struct Iban {
    QString ccc, antes, despues;
  };
  std::vector<Iban> ibanes_;
  std::size_t siguienteIban_ = 0;

  db::Connection& c_;
  const ArbolXml& a_;
  Ruta ruta_;
  int bancoEmpresaXml_ = 0;
  int clientes_ = 0;
};

QString Importador::provincia(const QString& codigo) {
  const int n = entero(codigo, 0, 99);
  auto rs = db::pooled(MMain::ConexionCOMUN)
                .query(QStringLiteral("SELECT des FROM provincias WHERE cod = ? OR cod = ?"),
                       {QString::number(n), QStringLiteral("%1").arg(n, 2, 10, QChar('0'))});
  return rs->eof() ? QString() : texto(*rs, 0);
}

QString Importador::siglaDeVia(const QString& via) {
  auto rs = db::pooled(MMain::ConexionCOMUN).query(QStringLiteral("SELECT Cod FROM Siglas WHERE Des = ?"), {via});
  return rs->eof() ? QString() : texto(*rs, 0);
}

void Importador::completaPoblacion(RegistroDireccion& r) {
  const int pro = r.CPro.trimmed().isEmpty() ? 0 : entero(r.CPro, 0, 99);
  r.Pob = NombreMunicipio(c_, pro, r.CMun.right(3));
}

void Importador::ponNombres(ClsCliente& cli, RegistroDireccion& r) {
  r.Nif = cli.Cli_Nif;
  const QString primera = cli.Cli_Nif.left(1);
  const bool fisica = (!primera.isEmpty() && primera[0].isDigit()) || Mutilidades::EsNifExtranjero(primera);
  if (fisica) {
    r.Nom = cli.Cli_Nom;
    r.Ape1 = cli.Cli_Ape1;
    r.Ape2 = cli.Cli_Ape2;
  } else {
    const QString entero = (cli.Cli_Nom + " " + cli.Cli_Ape1 + " " + cli.Cli_Ape2).trimmed();
    r.Ape1 = entero;
    cli.Cli_Ape1 = entero;
    cli.Cli_Nom.clear();
    cli.Cli_Ape2.clear();
    r.Nom.clear();
  }
}

void Importador::buscaOCreaPersona(ClsCliente& cli, RegistroDireccion& r, bool& nuevo) {
  // The register keeps the street without apostrophes: a file read again
  // finds the street as it was stored.
  QString calle = r.Dom;
  QuitaApostrofes(calle);
  auto rs = c_.query("SELECT Dir_NDir, cli_cod FROM Clientes INNER JOIN " + kDirCon +
                         " DirCon ON Cli_Nif = Dir_Nif AND Cli_NDirCli = Dir_NDir WHERE Dir_Nif = ? AND Dir_dom = ? "
                         "AND " + kActivo + " ORDER BY cli_cod",
                     {cli.Cli_Nif, calle});
  if (!rs->eof()) {
    cli.Cli_cod = rs->value(1).toDouble();
    cli.Cli_NDirCli = rs->value(0).toInt();
    nuevo = false;
    return;
  }
  r.NDir = SiguienteNumero(c_, r.Nif);
  GrabaDireccion(c_, r, true);
  cli.Cli_NDirCli = r.NDir;
  cli.Cli_cod = double(siguienteCliente());
  cli.Anadir = true;
  cli.Grabar(&c_);
  nuevo = true;
}

// ---- procedure files -------------------------------------------------------------

std::int32_t Importador::empresaComoCliente() {
  Ruta::Paso paso(ruta_, QStringLiteral("la empresa como cliente"));
  auto rs = c_.query(QStringLiteral("SELECT cli_cod, emp_cif, emp_ndir, dir_nom, dir_Ape1, dir_Ape2, dir_Sexo, "
                                    "dir_FNac FROM empresas.dbo.empresas e INNER JOIN Rakoval.dbo.DirCon d ON "
                                    "e.emp_cif = d.Dir_Nif AND e.emp_ndir = d.Dir_NDir LEFT JOIN Clientes cl ON "
                                    "e.emp_cif = cl.Cli_Nif WHERE e.emp_cod = ? ORDER BY cl.cli_cod"),
                     {MMain::CodEmpresa});
  // The query orders a missing client first or last by engine; the first
  // row with a client wins.
  if (rs->eof()) return 0;
  std::int32_t codigo = 0;
  for (rs->moveFirst(); !rs->eof(); rs->moveNext())
    if (!rs->value(0).isNull() && rs->value(0).toInt() != 0) {
      codigo = rs->value(0).toInt();
      break;
    }
  if (codigo != 0) {
    c_.execute(QStringLiteral("UPDATE Clientes SET Cli_Cola = 1 WHERE cli_cod = ?"), {codigo});
    return codigo;
  }
  rs->moveFirst();
  ClsCliente e;
  e.Cli_Nif = texto(*rs, 1);
  e.Cli_NDirCli = rs->value(2).isNull() ? 0 : rs->value(2).toInt();
  e.Cli_Nom = texto(*rs, 3);
  e.Cli_Ape1 = texto(*rs, 4);
  e.Cli_Ape2 = texto(*rs, 5);
  e.Cli_Sexo = texto(*rs, 6);
  e.Cli_FNac = rs->value(7).isNull() ? QDateTime() : rs->value(7).toDateTime();
  e.Cli_Cola = 1;
  e.Cli_cod = double(siguienteCliente());
  e.Anadir = true;
  e.Grabar(&c_);
  return std::int32_t(e.Cli_cod);
}

void Importador::Gestiones() {
  const std::int32_t empresa = empresaComoCliente();
  // One level per procedure element: its filing date and the last case file
  // opened in it, walked on a stack of their own.
  struct Nivel {
    int nodo;
    std::size_t siguiente = 0;
    QString fecha{};
    QString ultimo{};
  };
  std::vector<Nivel> niveles{{ArbolXml::kRaiz}};
  while (!niveles.empty()) {
    Nivel& n = niveles.back();
    const auto& hijos = a_.nodo(n.nodo).hijos;
    if (n.siguiente >= hijos.size()) {
      niveles.pop_back();
      continue;
    }
    const int h = hijos[n.siguiente++];
    const QString nom = nombre(h);
    Ruta::Paso paso(ruta_, nom);
    if (nom == "VEHICLEOWNER" || nom == "DEREGVEHICLEOWNERAPPLICANT" || nom == "TRANSFERVEHICLEOWNERBUYER") {
      n.ultimo = importaPersona(h, n.fecha, empresa, false);
    } else if (nom == "TITULAR") {
      n.ultimo = importaPersona(h, n.fecha, empresa, true);
    } else if (nom == "FILINGDATE" || nom == "DEREGFILINGDATE" || nom == "TRANSFERFILINGDATE" ||
               nom == "FECHAPRESENTACION") {
      n.fecha = textoDe(h).left(10);
    } else if (nom == "PLATENUMBER" || nom == "DEREGPLATENUMBER" || nom == "TRANSFERPLATENUMBER" ||
               nom == "NUMEROMATRICULA") {
      if (!n.ultimo.isEmpty()) {
        const qint64 num = n.ultimo.toLongLong();
        const QString des = valor(QStringLiteral("SELECT Exp_des FROM Expedien WHERE Exp_num = ?"), {num}).toString();
        c_.execute(QStringLiteral("UPDATE Expedien SET Exp_des = ? WHERE Exp_num = ?"),
                   {(des + " " + textoDe(h).toUpper()).left(50), num});
      }
      n.ultimo.clear();
    } else if (nom == "MATRICULATION" || nom == "DEREGISTRATION" || nom == "TRANSFER" || nom == "MATRICULA") {
      niveles.push_back(Nivel{h});  // n is not used past this point
    }
  }
}

QString Importador::importaPersona(int nodo, const QString& fechaPres, std::int32_t empresa, bool titular) {
  ClsCliente cli;
  RegistroDireccion r;
  IniciaDireccion(r);
  auto nombres = [&](const QString& nom, int h) {
    if (nom == "NAME" || nom == "NOMBRE") cli.Cli_Nom = textoDe(h).toUpper();
    else if (nom == "SURNAME" || nom == "APELLIDO" || nom == "RAZONSOCIAL") cli.Cli_Ape1 = textoDe(h).toUpper();
    else if (nom == "SURNAME2" || nom == "APELLIDO2") cli.Cli_Ape2 = textoDe(h).toUpper();
    else if (nom == "ANAGRAM" || nom == "ANAGRAMA") cli.Cli_Let = textoDe(h);
    else if (nom == "GENDER" || nom == "SEXO") cli.Cli_Sexo = textoDe(h);
    else if (nom == "BIRTHDATE" || nom == "FECHANACIMIENTO") {
      const QString t = textoDe(h).left(10);
      cli.Cli_FNac = t.trimmed().isEmpty() ? QDateTime() : QDateTime(fecha(t), QTime(0, 0));
    } else if (nom == "IAE" || nom == "CODIGOIAE") cli.Cli_IAE = textoDe(h);
    else if (nom == "AUTONOMO") {
      const QString t = textoDe(h).trimmed();
      if (titular) {
        // The Boolean of the Spanish files: true or false, or a number.
        if (t.compare("true", Qt::CaseInsensitive) == 0) cli.Autonomo = "S";
        else if (t.compare("false", Qt::CaseInsensitive) == 0) cli.Autonomo = "N";
        else cli.Autonomo = numero(t) != 0 ? "S" : "N";
      } else {
        if (t.isEmpty()) throw ErrorXml(QStringLiteral("AUTONOMO vacío no es un número"));
        cli.Autonomo = numero(t) == 0 ? "S" : "N";
      }
    } else return false;
    return true;
  };
  auto direccion = [&](const QString& nom, int h) {
    if (nom == "STREETNAME" || nom == "NOMBREVIA") r.Dom = textoDe(h);
    else if (nom == "STREETNUMBER" || nom == "NUMEROVIA") r.Num = textoDe(h);
    else if (nom == "STREETTYPE" && !titular) r.Sig = textoDe(h);
    else if ((nom == "STREETTYPE" || nom == "TIPOVIA") && titular) {
      r.Sig = textoDe(h);
      const QString cod = siglaDeVia(r.Sig);
      if (!cod.isEmpty()) r.Sig = cod;
    } else if (nom == "BUILDDOOR" || nom == "PUERTA") r.Pue = textoDe(h);
    else if (nom == "BUILDFLOOR" || nom == "PLANTA") r.Pis = textoDe(h);
    else if (nom == "BUILDSTAIR" || nom == "ESCALERA") r.Esc = textoDe(h);
    else if (nom == "TOWN" || nom == "PUEBLO") r.Pueblo = textoDe(h);
    else if (nom == "ZIPCODE" || nom == "CODIGOPOSTAL") r.Cpo = textoDe(h);
    else if (nom == "MUNICIPALITY" || nom == "MUNICIPIO") r.CMun = textoDe(h).right(3);
    else if (nom == "PROVINCE" || nom == "PROVINCIA") {
      r.CPro = textoDe(h);
      const QString des = provincia(r.CPro);
      if (!des.isEmpty()) r.Pro = des;
    } else return false;
    return true;
  };
  for (int h : a_.nodo(nodo).hijos) {
    const QString nom = nombre(h);
    Ruta::Paso paso(ruta_, nom);
    if (nom == "FISCALID" || nom == "DOI") {
      if (nom == "DOI" || !titular) cli.Cli_Nif = textoDe(h);
    } else if (nom == "PHONENUMBER" || (nom == "TELEFONO" && titular)) {
      r.Tel = textoDe(h);
    } else if (!titular) {
      if (!nombres(nom, h)) direccion(nom, h);
    } else if (nom == "TIPOPERSONA") {
      for (int p : a_.nodo(h).hijos) {
        const QString np = nombre(p);
        if (np != "PERSONAFISICA" && np != "PERSONAJURIDICA") continue;
        Ruta::Paso pp(ruta_, np);
        for (int d : a_.nodo(p).hijos) {
          const QString nd = nombre(d);
          Ruta::Paso pd(ruta_, nd);
          nombres(nd, d);
        }
      }
    } else if (nom == "DOMICILIO") {
      for (int d : a_.nodo(h).hijos) {
        const QString nd = nombre(d);
        Ruta::Paso pd(ruta_, nd);
        direccion(nd, d);
      }
    }
  }
  completaPoblacion(r);
  cli.Cli_Nif = cli.Cli_Nif.trimmed();
  if (cli.Cli_Nif.isEmpty()) return {};
  Ruta::Paso paso(ruta_, cli.Cli_Nif);
  ponNombres(cli, r);
  r.Sexo = cli.Cli_Sexo;
  r.FNac = cli.Cli_FNac.date();
  bool nuevo = false;
  buscaOCreaPersona(cli, r, nuevo);
  return creaExpediente(titular ? QStringLiteral("MATRICULACION") : a_.nodo(nodo).nombre.toUpper(),
                        std::int32_t(cli.Cli_cod), fechaPres, empresa);
}

QString Importador::creaExpediente(const QString& rol, std::int32_t cliente, const QString& fechaPres,
                                   std::int32_t empresa) {
  const QString des = rol == "MATRICULACION" || rol == "VEHICLEOWNER" ? QStringLiteral("MATRICULACION")
                      : rol == "DEREGVEHICLEOWNERAPPLICANT"          ? QStringLiteral("BAJA")
                                                                     : QStringLiteral("TRANSFERENCIA");
  if (fechaPres.trimmed().isEmpty()) throw ErrorXml(QStringLiteral("falta la fecha de presentación"));
  const QDate inicio = fecha(fechaPres);
  QVariant ges = valor(QStringLiteral("SELECT Ges_cod FROM Gestiones WHERE Ges_des = ? ORDER BY Ges_cod"), {des});
  if (ges.isNull()) {
    ges = siguiente(QStringLiteral("SELECT MAX(Ges_cod) FROM Gestiones"));
    c_.execute(QStringLiteral("INSERT INTO Gestiones (Ges_cod, Ges_des, Ges_Tipo) VALUES (?,?,0)"), {ges, des});
  }
  const QVariant serie = valor(QStringLiteral("SELECT Cli_ser FROM Clientes WHERE cli_cod = ?"), {cliente});
  const qint64 num = siguiente(QStringLiteral("SELECT MAX(Exp_num) FROM Expedien"));
  const QDateTime vacia(db::emptyDate(), QTime(0, 0));
  c_.execute(QStringLiteral("INSERT INTO Expedien (Exp_num, Exp_des, Exp_fag, Exp_est, Exp_ref, Exp_ges, Exp_age, "
                            "Exp_cli, Exp_clic, Exp_ini, Exp_fin, Exp_FPres, Exp_avi, Exp_nfac, Exp_FacEjer, "
                            "Exp_TipoDoc, Exp_CAviso, Exp_Serie, Exp_TipoE, Marca) "
                            "VALUES (?,?,'N',0,'',?,?,?,?,?,?,?,?,'0',0,0,0,?,'A',0)"),
             {num, des, ges.toLongLong(), empresa, cliente, cliente, conHora(inicio), vacia,
              QDateTime(QDate::currentDate(), QTime(0, 0)), vacia, serie.isNull() ? QString() : serie.toString()});
  return QString::number(num);
}

// ---- invoice files ---------------------------------------------------------------

int Importador::primerBancoEmpresa() {
  auto rs = c_.query(QStringLiteral("SELECT emp_numban, emp_ban, emp_cta FROM empresas.dbo.BancosE WHERE emp_cod = ? "
                                    "ORDER BY emp_numban"),
                     {MMain::CodEmpresa});
  for (; !rs->eof(); rs->moveNext()) {
    const QString ban = texto(*rs, 1), cta = texto(*rs, 2);
    if (ban.size() == 8 && cta.size() == 12 && soloDigitos(ban) && soloDigitos(cta))
      return rs->value(0).isNull() ? 0 : rs->value(0).toInt();
  }
  return 0;
}

bool Importador::existeSerie(const QString& serie) {
  return !c_.query(QStringLiteral("SELECT Ser_Serie FROM empresas.dbo.Series WHERE Ejer = ? AND Emp = ? AND "
                                  "Ser_Serie = ?"),
                   {MMain::Ejercicio.toInt(), MMain::CodEmpresa, serie})
              ->eof();
}

void Importador::creaSerieSiFalta(const QString& serie) {
  // A blank code names no series.
  if (serie.trimmed().isEmpty() || existeSerie(serie)) return;
  c_.execute(QStringLiteral("INSERT INTO empresas.dbo.Series (Ejer, Emp, Ser_Des, Ser_Serie, Ser_NumFac, Ser_Tipo, "
                            "Ser_Centro) VALUES (?,?,?,?,0,'A',0)"),
             {MMain::Ejercicio.toInt(), MMain::CodEmpresa, "SERIE" + serie, serie});
}

namespace {
// The account of a CLI_CUENTA text: empty when it names none (cash).
QString cuentaDeTexto(const QString& textoCuenta) {
  const QString t = textoCuenta.trimmed();
  if (t.isEmpty() || !soloDigitos(t) || t.left(8).toLongLong() == 0) return {};
  return t;
}
}  // namespace

void Importador::cuentaBancaria(ClsCliente& cli, const QString& textoCuenta) {
  const QString t = cuentaDeTexto(textoCuenta);
  if (t.isEmpty()) {
    cli.Cli_ban = QStringLiteral("PAG_CONT");
    cli.Cli_cta = QStringLiteral("CONTADO");
    return;
  }
  cli.Cli_ban = t.left(8);
  cli.Cli_cta = t.right(12);
  // The answer the reading pass kept for this account, found again by what
  // it was about; an account it did not meet is checked without a question.
  const QString ccc = cli.Cli_ban + cli.Cli_cta;
  if (siguienteIban_ < ibanes_.size() && ibanes_[siguienteIban_].ccc == ccc &&
      ibanes_[siguienteIban_].antes == cli.Iban) {
    cli.Iban = ibanes_[siguienteIban_++].despues;
  } else {
    // Checked as the question checks, the IBAN kept as a No keeps it.
    const QString propio = Mutilidades::IbanDesdeCcc(ccc, true);
    if (!propio.isEmpty() && (cli.Iban.isEmpty() || cli.Iban.toUpper().remove(' ') == propio)) cli.Iban = propio;
  }
  if (cli.Iban.size() < 25) cli.Bic = Mutilidades::BicDeBanco(cli.Cli_ban);
  cli.Cli_bemp = bancoEmpresaXml_;
}

template <class F>
void Importador::recorreClientes(F cada) {
  std::vector<std::pair<int, std::size_t>> pila{{ArbolXml::kRaiz, 0}};
  while (!pila.empty()) {
    auto& [n, i] = pila.back();
    const auto& hijos = a_.nodo(n).hijos;
    if (i >= hijos.size()) {
      pila.pop_back();
      continue;
    }
    const int h = hijos[i++];
    if (nombre(h) == "CLIENTE")
      cada(h);
    else
      pila.emplace_back(h, 0);
  }
}

void Importador::PreguntasZerorivu() {
  ibanes_.clear();
  siguienteIban_ = 0;
  recorreClientes([&](int nodo) {
    QString iban;
    for (int h : a_.nodo(nodo).hijos) {
      if (nombre(h) != "CLI_CUENTA") continue;
      const QString t = cuentaDeTexto(textoDe(h));
      if (t.isEmpty()) continue;
      const QString ccc = t.left(8) + t.right(12);
      Iban x{ccc, iban, Mutilidades::CompruebaIban(ccc, iban)};
      iban = x.despues;
      ibanes_.push_back(std::move(x));
    }
  });
}

void Importador::Zerorivu() {
  bancoEmpresaXml_ = primerBancoEmpresa();
  siguienteIban_ = 0;
  recorreClientes([&](int nodo) { importaCliente(nodo); });
}

void Importador::importaCliente(int nodo) {
  Ruta::Paso paso(ruta_, QStringLiteral("CLIENTE %1").arg(++clientes_));
  ClsCliente cli, col;
  RegistroDireccion dc, dk;
  IniciaDireccion(dc);
  IniciaDireccion(dk);
  QString notas;
  auto direccion = [&](RegistroDireccion& r, const QString& campo, int h) {
    const QString t = textoDe(h);
    if (campo == "SIG") r.Sig = t;
    else if (campo == "DOM") r.Dom = t;
    else if (campo == "NUM") r.Num = t;
    else if (campo == "PIS") r.Pis = t;
    else if (campo == "PUE") r.Pue = t;
    else if (campo == "ESC") r.Esc = t;
    else if (campo == "CPO") r.Cpo = t;
    else if (campo == "POB") r.Pueblo = t;
    else if (campo == "CPRO") {
      r.CPro = t;
      const QString des = provincia(t);
      if (!des.isEmpty()) r.Pro = des;
    } else if (campo == "CODMUNI") r.CMun = t.right(3);
  };
  for (int h : a_.nodo(nodo).hijos) {
    const QString nom = nombre(h);
    Ruta::Paso p(ruta_, a_.nodo(h).nombre);
    const QString t = textoDe(h);
    if (nom == "CLI_NIF") cli.Cli_Nif = t;
    else if (nom == "CLI_NOM") cli.Cli_Nom = t.toUpper();
    else if (nom == "CLI_APE1") cli.Cli_Ape1 = t.toUpper();
    else if (nom == "CLI_APE2") cli.Cli_Ape2 = t.toUpper();
    else if (nom.startsWith("DIR_")) direccion(dc, nom.mid(4), h);
    else if (nom == "CLI_CUENTA") cuentaBancaria(cli, t);
    else if (nom == "CLI_RET") cli.Cli_Ret = numero(t);
    else if (nom == "CLI_DTO") cli.Cli_dto = numero(t);
    else if (nom == "CLI_CCTA") cli.Cli_ccta = numero(t);
    else if (nom == "CLI_SERIE") {
      cli.Cli_ser = t;
      creaSerieSiFalta(t);
    } else if (nom == "CLI_COLAB") cli.Cli_Cola = entero(t, 0, 255);
    else if (nom == "NOTAS") notas = t;
    else if (nom == "COLAB_NIF") col.Cli_Nif = t;
    else if (nom == "COLAB_NOM") col.Cli_Nom = t.toUpper();
    else if (nom == "COLAB_APE1") col.Cli_Ape1 = t.toUpper();
    else if (nom == "COLAB_APE2") col.Cli_Ape2 = t.toUpper();
    else if (nom.startsWith("COLAB_DIR_")) direccion(dk, nom.mid(10), h);
    else if (nom == "COLAB_CLI_RET") col.Cli_Ret = numero(t);
    else if (nom == "COLAB_CLI_DTO") col.Cli_dto = numero(t);
    else if (nom == "COLAB_CLI_CCTA") col.Cli_ccta = numero(t);
    else if (nom == "COLAB_SERIE") {
      col.Cli_ser = t;
      creaSerieSiFalta(t);
    }
  }
  completaPoblacion(dc);
  completaPoblacion(dk);
  cli.Cli_Nif = cli.Cli_Nif.trimmed();
  if (cli.Cli_Nif.isEmpty()) return;
  Ruta::Paso pn(ruta_, cli.Cli_Nif);
  ponNombres(cli, dc);
  bool nuevo = false;
  buscaOCreaPersona(cli, dc, nuevo);
  if (nuevo && !notas.trimmed().isEmpty())
    c_.execute(QStringLiteral("INSERT INTO NotCli (Cli_Cod, Notas) VALUES (?,?)"), {qint64(cli.Cli_cod), notas});
  col.Cli_Cola = 1;
  col.Cli_Nif = col.Cli_Nif.trimmed();
  std::int32_t colaborador = 0;
  if (!col.Cli_Nif.isEmpty()) {
    Ruta::Paso pc(ruta_, QStringLiteral("colaborador ") + col.Cli_Nif);
    ponNombres(col, dk);
    bool colNuevo = false;
    buscaOCreaPersona(col, dk, colNuevo);
    colaborador = std::int32_t(col.Cli_cod);
    c_.execute(QStringLiteral("UPDATE Clientes SET Cli_Cola = 1 WHERE cli_cod = ?"), {colaborador});
    c_.execute(QStringLiteral("UPDATE Clientes SET Age_cod = ? WHERE cli_cod = ?"),
               {colaborador, qint64(cli.Cli_cod)});
  }
  importaFacturas(nodo, std::int32_t(cli.Cli_cod), colaborador);
}

std::int32_t Importador::siguienteFactura(const QString& serie) {
  const int ejer = MMain::Ejercicio.toInt();
  const QVariant contador = valor(QStringLiteral("SELECT ser_numfac FROM empresas.dbo.Series WHERE Emp = ? AND "
                                                 "Ejer = ? AND Ser_Serie = ?"),
                                  {MMain::CodEmpresa, ejer, serie});
  const qint64 porContador = (contador.isNull() ? 0 : contador.toLongLong()) + 1;
  const qint64 porFacturas =
      siguiente(QStringLiteral("SELECT MAX(fac_cod) FROM CabFac WHERE serie = ? AND ejer = ?"), {serie, ejer});
  return std::int32_t(std::max(porContador, porFacturas));
}

void Importador::importaFacturas(int nodoCliente, std::int32_t cliente, std::int32_t colaborador) {
  int lista = -1;
  for (int h : a_.nodo(nodoCliente).hijos)
    if (a_.nodo(h).nombre == "gestiones") {
      lista = h;
      break;
    }
  if (lista < 0) return;
  const std::int16_t ejer = std::int16_t(MMain::Ejercicio.toInt());
  const bool tasas = MMain::ControlTasas == "S";
  // The reading state of one client's invoices: dates, notes and the
  // payment's values carry over from one element to the next.
  QString serie;
  std::int32_t numero_ = 0;
  QDate fechaFac;
  QString notasFac;
  QDate fechaEnt;
  double importeEnt = 0;
  QString formaEnt;
  RutComu::LineaDuderea l;
  int gestiones = 0;
  // The sum of the invoice's amounts as they are added up: finite, or the
  // invoice is refused before its total is written.
  double suma = 0;
  for (int g : a_.nodo(lista).hijos) {
    if (nombre(g) != "GESTION") continue;
    Ruta::Paso pg(ruta_, QStringLiteral("GESTION %1").arg(++gestiones));
    // A GESTION names its own series: one without it writes nothing (its
    // lines would otherwise join the invoice before it).
    serie.clear();
    suma = 0;
    for (int h : a_.nodo(g).hijos) {
      const QString nom = nombre(h);
      Ruta::Paso ph(ruta_, nom);
      if (nom == "SERIE") {
        serie = textoDe(h);
        numero_ = siguienteFactura(serie);
        if (!existeSerie(serie)) {
          serie.clear();
          break;
        }
      } else if (nom == "FECHA") {
        fechaFac = fecha(textoDe(h));
      } else if (nom == "NOTAS_GESTION") {
        notasFac = textoDe(h);
      } else if (nom == "DETALLE") {
        l.Fac_des.clear();
        l.Fac_cod = numero_;
        l.serie = serie;
        l.Fac_dia = conHora(fechaFac);
        l.Fac_bas = l.Fac_dto = l.fac_iva = l.Fac_cuo = l.Fac_rec = l.fac_ret = l.Fac_cdto = l.Fac_biva = l.Fac_tli =
            0;
        l.Fac_sup = false;
        for (int d : a_.nodo(h).hijos) {
          const QString nd = nombre(d);
          Ruta::Paso pd(ruta_, nd);
          const QString t = textoDe(d);
          if (nd == "CONCEPTO") l.Con_cod = entero(t, -2147483648.0, 2147483647.0);
          else if (nd == "DESCRIPCION_CONCEPTO") l.Fac_des = t.toUpper().left(MMain::LineaLarga ? 200 : 50);
          else if (nd == "CANTIDAD") l.Fac_can = numero(t);
          else if (nd == "PRECIO") l.Fac_bas = numero(t);
          else if (nd == "DTO") l.Fac_dto = numero(t);
          else if (nd == "IVA") l.fac_iva = numero(t);
          else if (nd == "RETENCION") l.fac_ret = numero(t);
          else if (nd == "TASAS") {
            const double v = numero(t);
            if (tasas) l.Fac_rec = v;
            else l.Fac_bas += v;
            if (v != 0) l.Fac_sup = true;
          } else if (nd == "CUENTA_CONTABLE_GASTO") l.Fac_ctatasa = t;
          else if (nd == "CUENTA_CONTABLE_HONORARIO") l.Fac_ctaimp = t;
        }
        if (l.Fac_bas == 0) {
          l.fac_iva = 0;
          if (l.Fac_rec != 0) l.Fac_sup = true;
        }
        if (serie.isEmpty()) continue;
        l.Fac_Lin = std::int32_t(siguiente(QStringLiteral("SELECT MAX(Fac_Lin) FROM LinFac WHERE fac_cod = ? AND "
                                                          "serie = ? AND ejer = ?"),
                                           {l.Fac_cod, serie, int(ejer)}));
        l.ejer = ejer;
        l.Lin_exp = 0;
        l.Fac_ExpFec = QDateTime(db::emptyDate(), QTime(0, 0));
        l.Fac_ExpRef.clear();
        l.Fac_InfAdicional.clear();
        // The line's amounts as the invoice window computes them; an outlay
        // keeps no discount, base or quota.
        ImportesLinea::LineaEditor e;
        e.Txtcon = QString::number(l.Con_cod);
        e.Txtuds = l.Fac_can;
        e.txtBas = l.Fac_bas;
        e.txtDto = l.Fac_dto;
        e.txtIva = l.fac_iva;
        e.txtRec = l.Fac_rec;
        e.txtRet = l.fac_ret;
        e.LineaSuplido = l.Fac_sup;
        e.DecimalesDuderea = MMain::DecimalesEmpresa;
        if (QString motivo; !ImportesLinea::CalculaLineaLeida(e, MMain::EDudereaActiva, motivo))
          throw ErrorXml(motivo == ImportesLinea::TextoDivisorCero()
                             ? QString::fromUtf8("el precio de la línea no admite el tipo indicado")
                             : motivo);
        l.Fac_tli = e.Txttli;
        if (!l.Fac_sup) {
          l.Fac_bas = e.txtBas;
          l.fac_iva = e.txtIva;
          l.Fac_cdto = e.ImporteDtoLinea;
          l.Fac_biva = e.BaseLinea;
          l.Fac_cuo = e.CuotaLinea;
        }
        suma += std::fabs(l.Fac_tli) + std::fabs(l.Fac_cuo) + std::fabs(l.Fac_rec) +
                std::fabs(l.Fac_tli * l.fac_ret / 100);
        for (double x : {l.Fac_tli, l.Fac_biva, l.Fac_cuo, l.Fac_cdto, suma})
          if (!std::isfinite(x)) throw ErrorXml(QString::fromUtf8("el importe de la línea no es un número finito"));
        RutComu::GrabaLineaDuderea(true, l);
      } else if (nom == "ENTREGAS") {
        int entregas = 0;
        for (int e : a_.nodo(h).hijos) {
          if (nombre(e) != "ENTREGA") continue;
          Ruta::Paso pe(ruta_, QStringLiteral("ENTREGA %1").arg(++entregas));
          for (int d : a_.nodo(e).hijos) {
            const QString nd = nombre(d);
            Ruta::Paso pd(ruta_, nd);
            if (nd == "FECHA_ENTREGA") fechaEnt = fecha(textoDe(d));
            else if (nd == "IMPORTE_ENTREGA") importeEnt = numero(textoDe(d));
            else if (nd == "FORMA_ENTREGA") formaEnt = textoDe(d);
          }
          if (serie.isEmpty()) continue;
          const qint64 lin = siguiente(QStringLiteral("SELECT MAX(Ent_Lin) FROM Entregas"));
          // A payment of an invoice belongs to no case file.
          c_.execute(QStringLiteral("INSERT INTO Entregas (Ent_Lin, Ent_Exp, Ent_FacSer, Ent_FacEjer, Ent_Fac, Ent_Cli, "
                                    "Ent_Importe, Ent_Fecha, Ent_Caja, Ent_CtaCtb, Ent_ET, Ent_CEmp, Lin_car) "
                                    "VALUES (?,0,?,?,?,?,?,?,?,'0',?,0,0)"),
                     {lin, serie, int(ejer), numero_, cliente, importeEnt, conHora(fechaEnt),
                      formaEnt == "E" ? QStringLiteral("S") : QStringLiteral("N"), formaEnt});
        }
      }
    }
    if (serie.isEmpty()) continue;
    RutComu::GrabaDudereaCalculada(numero_, serie, ejer, cliente, conHora(fechaFac), QString(""), colaborador,
                                   std::uint8_t(bancoEmpresaXml_), 0, QString(), QString());
    if (!notasFac.trimmed().isEmpty()) {
      c_.execute(QStringLiteral("DELETE FROM DatFacAux WHERE Serie = ? AND Ejer = ? AND DFA_Cod = ?"),
                 {serie, int(ejer), numero_});
      c_.execute(QStringLiteral("INSERT INTO DatFacAux (Serie, Ejer, DFA_Cod, DFA_Notas) VALUES (?,?,?,?)"),
                 {serie, int(ejer), numero_, notasFac});
    }
  }
}

// Reads the file, asks what the import needs answered, then runs the
// import in one transaction.
template <class F, class P>
void importa(const QString& fichero, F cuerpo, P preguntas) {
  if (!QFileInfo::exists(fichero) || !QFileInfo(fichero).isFile()) {
    seam::message(QStringLiteral("No existe el Fichero ") + fichero);
    return;
  }
  QString error;
  try {
    const ArbolXml arbol = ArbolXml::Lee(fichero);
    db::Connection& c = MMain::ConexionBDEmpresa();
    Importador imp(c, arbol);
    preguntas(imp);  // asked before the unit of work
    try {
      db::Transaction t(c);
      imp.bloqueaNumeracion();
      cuerpo(imp);
      t.commit();
    } catch (const ErrorXml& e) {
      error = e.texto() + QStringLiteral(" (en ") + imp.donde() + ' ' + fallofichero::DelFichero(fichero) + ")";
    } catch (const db::Error& e) {
      error = db::UserText(e) + QStringLiteral(" (en ") + imp.donde() + ' ' + fallofichero::DelFichero(fichero) + ")";
    }
  } catch (const ErrorXml& e) {
    error = e.texto();
  } catch (const db::Error& e) {
    error = db::UserText(e);
  } catch (const std::exception& e) {
    error = QString::fromUtf8(e.what());
  }
  if (!error.isEmpty()) {
    while (error.endsWith(u'.')) error.chop(1);  // one full stop before what follows
    seam::message(QStringLiteral("Se ha producido un error: ") + error + QStringLiteral(". No se ha importado nada."));
    return;
  }
  seam::message(QStringLiteral("Proceso terminado"));
}

}  // namespace

// ---- common routines ---------------------------------------------------------------

void IniciaDireccion(RegistroDireccion& r) { r = RegistroDireccion{}; }

QString QuitaApostrofes(QString& t) {
  t.replace('\'', ' ');
  return t;
}

void GrabaDireccion(db::Connection& c, RegistroDireccion& r, bool insertar) {
  r.Nie = ComunF::TipoIdentificacion(r.Nif, r.Pais);
  auto sin = [](QString t, int largo = -1) {
    QuitaApostrofes(t);
    return largo < 0 ? t : t.left(largo);
  };
  const QStringList columnas = {"Dir_Nif",    "Dir_NDir",   "dir_Ape1",   "dir_Ape2",   "dir_Nom",    "dir_sig",
                                "dir_dom",    "dir_esc",    "dir_cpo",    "dir_pob",    "dir_pro",    "dir_tel",
                                "dir_fax",    "dir_email",  "dir_fnac",   "dir_nifrep", "dir_nomrep", "dir_conrep",
                                "dir_docrep", "dir_movil",  "dir_cpro",   "dir_cmun",   "dir_pueblo", "dir_sexo",
                                "dir_tiponum", "dir_pais",  "Dir_TipNif", "Dir_Nie",    "dir_num",    "dir_Portal"};
  db::Params v = {r.Nif,      r.NDir,     sin(r.Ape1, 50), sin(r.Ape2, 50), sin(r.Nom, 50), r.Sig.left(2),
                  sin(r.Dom), r.Esc,      r.Cpo,           sin(r.Pob),      sin(r.Pro),     r.Tel,
                  r.Fax,      r.Email,    conHora(r.FNac), r.NifRep,        sin(r.NomRep),  r.ConRep,
                  r.DocRep,   r.Movil,    r.CPro,          r.CMun,          sin(r.Pueblo, 25), r.Sexo,
                  r.TipoNum,  r.Pais,     QString::number(r.TipNif), r.Nie, r.Num,          r.Portal};
  if (insertar) {
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i) marcas << "?";
    c.execute("INSERT INTO " + kDirCon + " (" + columnas.join(",") + ") VALUES (" + marcas.join(",") + ")", v);
  } else {
    QStringList sets;
    for (const QString& col : columnas) sets << col + " = ?";
    v << r.Nif << r.NDir;
    c.execute("UPDATE " + kDirCon + " SET " + sets.join(",") + " WHERE Dir_Nif = ? AND Dir_NDir = ?", v);
  }
}

void BloqueaRegistro(db::Connection& c) {
  // The register's numbering is held where the register window holds it:
  // under the name of catalog "empresas", whose connection it uses.
  if (c.engine() == db::Engine::PostgreSQL) {
    const QString cat = db::ConnectionInfo::parse(MMain::ConexionEmpresasCopia.isEmpty() ? MMain::ConexionEmpresas
                                                                                       : MMain::ConexionEmpresasCopia)
                            .catalog;
    c.query(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {(cat + ".DirCon").toLower()});
  }
}

int SiguienteNumero(db::Connection& c, const QString& nif) {
  auto rs = c.query("SELECT MAX(Dir_NDir) FROM " + kDirCon + " WHERE Dir_Nif = ?", {nif});
  return rs->eof() || rs->value(0).isNull() ? 0 : rs->value(0).toInt() + 1;
}

QString NombreMunicipio(db::Connection& c, int provincia, const QString& clave) {
  auto rs = c.query(QStringLiteral("SELECT Mun_Des FROM empresas.dbo.Municipios WHERE Mun_Cod = ? AND Mun_Clave = ?"),
                    {QStringLiteral("%1").arg(provincia, 2, 10, QChar('0')), clave});
  return rs->eof() ? QString() : texto(*rs, 0);
}

void ImportaGestionesXml(const QString& fichero) {
  importa(fichero, [](Importador& imp) { imp.Gestiones(); }, [](Importador&) {});
}

void ImportaZerorivuXml(const QString& fichero) {
  importa(fichero, [](Importador& imp) { imp.Zerorivu(); }, [](Importador& imp) { imp.PreguntasZerorivu(); });
}

}  // namespace ModImporCli
