#include "casefiles/desk/EscritorioTrafico.h"
#include "foundation/TextosExpediente.h"

#include "db/Database.h"
#include "foundation/ComunF.h"
#include "foundation/Estado.h"
#include "foundation/ModSQLTexto.h"

#include <QLocale>

namespace casefiles {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }
const QString kFecha = QStringLiteral("dd/mm/yyyy");

std::vector<ColumnaEscritorio> tabla(std::initializer_list<std::array<const char*, 3>> filas) {
  std::vector<ColumnaEscritorio> r;
  for (const auto& f : filas) r.push_back({u(f[0]), u(f[1]), u(f[2])});
  return r;
}

// Full name "surname1 surname2 name" of a register row.
QString nombreCompleto(const QString& a) {
  return db::concat({a + ".dir_ape1", "' '", a + ".dir_ape2", "' '", a + ".dir_nom"});
}

// " WHERE " and the conditions, or "".
QString donde(const QStringList& condiciones) {
  return condiciones.isEmpty() ? QString() : "WHERE " + condiciones.join(" And ");
}

void empieza(QStringList& c, const QString& campo, const QString& valor) {
  if (!valor.isEmpty()) c << campo + " LIKE " + db::quote(valor + "%");
}

// The collaborators with their full names (CodAge, Agente). The name is
// joined once per collaborator: left to the planner, the server would join
// it once per case file listed, and a join of texts there is a call of a
// function per piece. DISTINCT keeps the server from merging the table into
// the outer statement; it removes nothing, a client having one address row.
QString colaboradores() {
  return "(SELECT DISTINCT Clientes.Cli_cod As CodAge, " + nombreCompleto("DirCon") +
         " As Agente FROM Clientes INNER JOIN rakoval.dbo.dirCon DirCon ON Clientes.Cli_Nif = DirCon.dir_Nif AND "
         "Clientes.Cli_NdirCli = DirCon.dir_Ndir WHERE COALESCE(Clientes.cli_cola, 0) = 1)";
}

}  // namespace

// ---- fixed tables -------------------------------------------------------------

QString EscritorioTrafico::Cabecera(int vista) {
  switch (vista) {
    case Expedientes: return u("Expedientes");
    case Gestiones: return u("Gestiones");
    case Personas: return u("Personas");
    case Consulta: return u("Consulta");
    case Vehiculos: return u("Vehículos");
    default: return {};
  }
}

const std::vector<ColumnaEscritorio>& EscritorioTrafico::Columnas(int vista) {
  static const std::vector<ColumnaEscritorio> exp = tabla({{"Cod.Expediente", "Exp_num", ""},
                                                           {"F.Inicio", "exp_ini", "dd/mm/yyyy"},
                                                           {"F.Fin", "exp_fin", "dd/mm/yyyy"},
                                                           {"Estado Exp.", "exp_est", ""},
                                                           {"Tipo trámite", "ges_tipo", ""},
                                                           {"NIF", "dir_nif", ""},
                                                           {"Primer apellido", "dir_ape1", ""},
                                                           {"Segundo apellido", "dir_ape2", ""},
                                                           {"Nombre", "dir_nom", ""},
                                                           {"Matrícula", "exp_ref", ""},
                                                           {"Gestión", "Gestion", ""},
                                                           {"Cod. Colaborador", "CodAge", ""},
                                                           {"Colaborador", "Agente", ""},
                                                           {"Marca", "Marca", ""},
                                                           {"Modelo", "Modelo", ""},
                                                           {"Estado Mandato", "EstadoMandato", ""}});
  static const std::vector<ColumnaEscritorio> ges =
      tabla({{"Cod.Gestión", "ges_cod", ""}, {"Descripción", "ges_des", ""}, {"Tipo Gestión", "ges_tipo", ""}});
  static const std::vector<ColumnaEscritorio> cli = tabla({{"Código", "cli_cod", ""},
                                                           {"Nif", "dir_nif", ""},
                                                           {"Primer apellido", "dir_ape1", ""},
                                                           {"Segundo apellido", "dir_ape2", ""},
                                                           {"Nombre", "dir_nom", ""},
                                                           {"Siglas", "dir_sig", ""},
                                                           {"Calle", "dir_dom", ""},
                                                           {"Nº", "dir_num", ""},
                                                           {"Provincia", "dir_pro", ""},
                                                           {"Población", "dir_pob", ""},
                                                           {"C.P.", "dir_cpo", ""},
                                                           {"Teléfono", "dir_tel", ""},
                                                           {"Fax", "dir_fax", ""},
                                                           {"Móvil", "Dir_Movil", ""},
                                                           {"Correo Electrónico", "Dir_email", ""},
                                                           {"Banco", "cli_ban", ""},
                                                           {"Cuenta", "cli_cta", ""}});
  static const std::vector<ColumnaEscritorio> tra = tabla({{"Marca", "marcasiga", ""},
                                                           {"Cod.Expediente", "Exp_num", ""},
                                                           {"Tasa", "tasa", ""},
                                                           {"F.Inicio", "exp_ini", "dd/mm/yyyy"},
                                                           {"F.Presen.", "exp_fpres", "dd/mm/yyyy"},
                                                           {"NIF", "dir_nif", ""},
                                                           {"Primer apellido", "dir_ape1", ""},
                                                           {"Segundo apellido", "dir_ape2", ""},
                                                           {"Nombre", "dir_nom", ""},
                                                           {"Provincia", "dir_pro", ""},
                                                           {"Matrícula", "exp_ref", ""},
                                                           {"Cód Electrónico", "trans_cetrans", ""},
                                                           {"CEM", "mat_cemat", ""},
                                                           {"NRC", "mat_nrc", ""},
                                                           {"Bastidor", "ref_bas", ""},
                                                           {"Marca", "ref_mar", ""},
                                                           {"Modelo", "ref_modtipo", ""},
                                                           {"Jefatura", "Jefatura", ""},
                                                           {"F.Fin", "exp_fin", "dd/mm/yyyy"},
                                                           {"Cod. Colaborador", "CodAge", ""},
                                                           {"Colaborador", "Agente", ""},
                                                           {"Marca", "Marca", ""},
                                                           {"Modelo", "Modelo", ""}});
  static const std::vector<ColumnaEscritorio> vhe = tabla({{"Matrícula", "ref_cod", ""},
                                                           {"Nif", "dir_nif", ""},
                                                           {"Primer apellido", "dir_ape1", ""},
                                                           {"Segundo apellido", "dir_ape2", ""},
                                                           {"Nombre", "dir_nom", ""},
                                                           {"F. 1ª matr.", "ref_fcom", "dd/mm/yyyy"},
                                                           {"F.matriculación", "ref_mat", "dd/mm/yyyy"},
                                                           {"Bastidor", "ref_bas", ""},
                                                           {"Marca", "ref_mar", ""},
                                                           {"Modelo", "ref_modtipo", ""},
                                                           {"Tipo", "Ref_tveh", ""},
                                                           {"Potencia", "ref_pot", ""},
                                                           {"Rel.Potenc", "ref_potpeso", ""},
                                                           {"Plazas", "ref_pla", ""},
                                                           {"Carburante", "ref_com", ""},
                                                           {"Cilindrada", "ref_cilin", ""},
                                                           {"Cilindros", "ref_cil", ""},
                                                           {"Tara", "ref_tar", ""},
                                                           {"Clasif.Vhe", "ref_clasif", ""},
                                                           {"Cod.Itv", "ref_citv", ""},
                                                           {"Color", "ref_color", ""}});
  static const std::vector<ColumnaEscritorio> ninguna;
  switch (vista) {
    case Expedientes: return exp;
    case Gestiones: return ges;
    case Personas: return cli;
    case Consulta: return tra;
    case Vehiculos: return vhe;
    default: return ninguna;
  }
}

QStringList EscritorioTrafico::EntradasImpreso(int vista) {
  if (vista == Expedientes) return {u("Expedientes")};
  return {u("1. Transmisiones"),
          u("4. Bajas"),
          u("3. Matriculación"),
          u("9. Solicitud datos"),
          u("5. Duplicados"),
          u("15. Dup. Per. Circulación"),
          u("16. Informe de Vehículos"),
          u("17. N. Alta/Rehabilitación"),
          u("18. Permiso temporal"),
          u("19. Not. Cond. Habitual")};
}

const QStringList& EscritorioTrafico::EntradasEstado() {
  static const QStringList e = {u("Todos"),
                                u("0 - En curso."),
                                u("1 - Pendiente Duderear."),
                                u("2 - Liquidado"),
                                u("3 - Pend. Documentación"),
                                u("4 - Impedimento"),
                                u("5 - Anulados"),
                                u("6 - Documentación en Admon."),
                                u("7 - Dispensado"),
                                u("8 - Fin Indeterminado")};
  return e;
}

const QStringList& EscritorioTrafico::EntradasCon() {
  static const QStringList e = {u("Fecha Inicio"), u("Fecha Fin"), u("Fecha presentación")};
  return e;
}

const QStringList& EscritorioTrafico::EntradasPeriodo() {
  static const QStringList e = {u("Hoy"),    u("Una semana"),          u("Un Mes"),
                                u("Un año"), u("Fecha Desde / Hasta"), u("Ninguno")};
  return e;
}

namespace {
QString porValor(const QString& valor, int desde, const QStringList& textos) {
  bool ok = false;
  const int n = valor.trimmed().toInt(&ok);
  if (!ok || n < desde || n - desde >= textos.size()) return valor;
  return textos[n - desde];
}
}  // namespace

QString EscritorioTrafico::TextoEstadoExpediente(const QString& valor) { return TextosExpediente::Estado(valor); }

QString EscritorioTrafico::TextoTipoTramite(const QString& valor) { return TextosExpediente::TipoTramite(valor); }

QString EscritorioTrafico::TextoTipoGestion(const QString& valor) {
  static const QStringList t = {u("1 - Transferencia"),
                                u("2 - Prorroga"),
                                u("3 - Matriculación"),
                                u("4 - Baja"),
                                u("5 - Duplicado"),
                                u("6 - Tarjeta transporte"),
                                u("7 - S. Visado M. Público"),
                                u("8 - S. Visado M. Privado"),
                                u("9 - Solicitud de datos"),
                                u("10 - Tarjeta transporte ( nueva )"),
                                u("11 - S. Visado M.Privado ( nuevo )"),
                                u("12 - Canje permiso conducción"),
                                u("13 - Sol. licencia cond. ciclomotores"),
                                u("14 - Cuestiones varias")};
  return porValor(valor, 1, t);
}

int EscritorioTrafico::TipoGestionImpreso(const QString& texto) {
  const int p = texto.indexOf('.');
  if (p < 0) return 0;
  return texto.left(p).trimmed().toInt();
}

int EscritorioTrafico::TipoExportacion(int tipoGestion) {
  switch (tipoGestion) {
    case 1: return 2;
    case 3: return 3;
    case 4: return 4;
    default: return 0;
  }
}

QString EscritorioTrafico::TituloExportacion(int vista, int indiceImpreso) {
  static const QStringList tipos = {u(" - Transmisiones"), u(" - Bajas"), u(" - Matriculaciones"),
                                    u(" - Solicitud datos"), u(" - Duplicados")};
  switch (vista) {
    case Expedientes: return u("Expedientes");
    case Gestiones: return u("Gestiones");
    case Personas: return u("Clientes");
    case Consulta: return u("Consulta") + (indiceImpreso >= 0 && indiceImpreso < tipos.size() ? tipos[indiceImpreso] : QString());
    case Vehiculos: return u("Vehículos");
    default: return {};
  }
}

QString EscritorioTrafico::Contador(long long posicion, long long total) {
  const QLocale l;
  const long long p = total > 0 ? posicion : 0;
  return l.toString(p) + "   de   " + l.toString(total);
}

// ---- state ---------------------------------------------------------------------

EscritorioTrafico::EscritorioTrafico() {
  VisibleExp.fill(true);
  VisibleTra.fill(true);
}

void EscritorioTrafico::MuestraVista(int vista) {
  VistaActual = vista;
  if (vista == Expedientes || vista == Consulta) {
    CambiaImpreso(EntradasImpreso(vista).first());
    Con = 0;
    Periodo = 0;
    Estado = 0;
  }
}

void EscritorioTrafico::CambiaImpreso(const QString& texto) {
  Impreso = texto;
  VerVehiculoHabilitado = true;
}

BotonesEscritorio EscritorioTrafico::ColocaBotones(int vista) const {
  BotonesEscritorio b;
  b.Avi = vista == Expedientes || vista == Personas;
  if (vista == Consulta) {
    b.Siga = true;
    b.Env = b.Marca = VisibleTra[0];
  }
  return b;
}

// ---- conditions ------------------------------------------------------------------

QString EscritorioTrafico::FiltroFechasEstado() const {
  static const QStringList columnas = {"Exp_ini", "Exp_fin", "Exp_FPres"};
  const QString columna = columnas.value(Con, columnas[0]);
  QDate hasta = Hoy;
  std::optional<QDate> desde;
  switch (Periodo) {
    case 0: desde = Hoy; break;
    case 1: desde = Hoy.addDays(-7); break;
    case 2: desde = Hoy.addMonths(-1); break;  // 31 March gives the last day of February
    case 3: desde = Hoy.addYears(-1); break;
    case 4:
      if (!Desde && !Hasta) {
        desde = Hoy;
      } else {
        desde = Desde ? *Desde : Hoy.addYears(-1);
        if (Hasta) hasta = *Hasta;
      }
      break;
    default: break;  // "Ninguno"
  }
  QString r;
  if (desde)
    r = "WHERE " + columna + " >= " + db::dateLiteral(*desde) + " And " + columna + " <= " + db::dateLiteral(hasta) +
        " ";
  if (VistaActual == Consulta && Estado > 0 && Estado < EntradasEstado().size())
    r += (r.isEmpty() ? "WHERE " : "And ") + QStringLiteral("exp_est = ") + EntradasEstado()[Estado].left(1) + " ";
  return r;
}

QString EscritorioTrafico::FiltroVehiculos() {
  QStringList c;
  if (!Mat.isEmpty()) c << "ref_cod = " + db::quote(Mat);
  empieza(c, "ref_bas", Basti);
  empieza(c, "ref_citv", CodItv);
  empieza(c, "dir_nif", Dni);
  empieza(c, "dir_ape1", Ape1);
  empieza(c, "dir_ape2", Ape2);
  empieza(c, "dir_nom", Nom);
  empieza(c, "ref_mar", Marca);
  empieza(c, "ref_modtipo", Modelo);
  if (!c.isEmpty()) Todos = false;
  else if (!Todos) c << "ref_cod = '---'";
  return donde(c);
}

QString EscritorioTrafico::FiltroPersonas() {
  QStringList c;
  empieza(c, "dir_nif", DniP);
  empieza(c, "dir_ape1", Ape1P);
  empieza(c, "dir_ape2", Ape2P);
  empieza(c, "dir_nom", NomP);
  empieza(c, "dir_pob", PobP);
  empieza(c, "dir_pro", ProP);
  if (!c.isEmpty()) TodosP = false;
  else if (!TodosP) c << "cli_cod = -33";
  return donde(c);
}

// ---- statements -------------------------------------------------------------------

QString EscritorioTrafico::ClienteDelVehiculo() {
  // The vehicle names its client as text (Ref_cli): on both engines the
  // holder is the client whose code, written as text, is that text ("012"
  // names no client). The embedded engine also compares by number first, so
  // that it finds the client by its key instead of reading every client.
  const QString comoTexto = QStringLiteral("CAST(C.Cli_cod AS NVARCHAR(15)) = Referen.ref_cli");
  return MMain::ConexionBDEmpresa().engine() == db::Engine::SQLite
             ? QStringLiteral("C.Cli_cod = Referen.ref_cli AND ") + comoTexto
             : comoTexto;
}

QString EscritorioTrafico::SentenciaVista(int vista, int columnaOrden) {
  const QString mandato =
      "CASE WHEN exp_estadomandato = 0 THEN 'Pendiente Firma' WHEN exp_estadomandato = 1 THEN 'Pendiente Recibir' "
      "ELSE 'Recibido' END As EstadoMandato";
  const QString titular =
      "Clientes C INNER JOIN Rakoval.dbo.DirCon Dircon ON C.Cli_Nif = Dircon.dir_nif AND C.Cli_NDirCli = "
      "Dircon.dir_ndir";
  QString s;
  switch (vista) {
    case Expedientes: {
      // The procedure's caption is joined once per procedure, not once per
      // case file (see colaboradores()).
      const QString gestiones = "(SELECT DISTINCT ges_cod, ges_tipo, " +
                                db::concat({"CAST(ges_cod AS VARCHAR(10))", "' - '", "ges_des"}) +
                                " As Gestion FROM gestiones)";
      for (int i : {11, 12}) VisibleExp[i] = VerColaborador;
      for (int i : {13, 14}) VisibleExp[i] = VerVehiculo;
      s = "SELECT exp_num, exp_ini, " + ModSQL::FechaNulaSql("exp_fin") +
          " As Exp_fin, Exp_est, ges_tipo, Exp_nfac, Dircon.dir_nif, Dircon.dir_ape1, Dircon.dir_ape2, "
          "Dircon.dir_nom, exp_ref, Gestion";
      if (VerColaborador) s += ", exp_age As CodAge, Agente";
      if (VerVehiculo) s += ", Ref_Mar As Marca, Ref_ModTipo As Modelo";
      // The identity of the row's case file, not shown: what its deletion holds.
      s += ", " + mandato + ", expedien.Exp_RegId FROM expedien INNER JOIN Clientes C"
           " ON Exp_cli = C.Cli_cod INNER JOIN Rakoval.dbo.DirCon Dircon ON C.Cli_Nif = Dircon.dir_nif AND "
           "C.Cli_NDirCli = Dircon.dir_ndir INNER JOIN " + gestiones + " G ON exp_ges = G.ges_cod";
      if (VerColaborador) s += " INNER JOIN " + colaboradores() + " Cola ON Exp_age = Cola.CodAge";
      if (VerVehiculo) s += " INNER JOIN Referen ON exp_ref = ref_cod";
      s += " " + FiltroFechasEstado();
      break;
    }
    case Gestiones: s = "SELECT Ges_cod, Ges_des, ges_tipo, Ges_RegId FROM Gestiones"; break;
    case Personas:
      s = "SELECT dir_nif, Dir_Ape1, dir_ape2, dir_nom, dir_sig, dir_dom, dir_num, dir_pob, dir_pro, dir_cpo, "
          "dir_tel, dir_fax, Dir_Movil, Dir_email, cli_ban, cli_cta, cli_cod, Clientes.Cli_RegId FROM Clientes " +
          ComunF::JoinDirConSql("DirCon", "C") + FiltroPersonas();
      break;
    case Consulta: s = SentenciaConsulta(); break;
    case Vehiculos:
      s = "SELECT ref_cod, " + ModSQL::FechaNulaSql("ref_fcom") + " As ref_fcom, " + ModSQL::FechaNulaSql("ref_mat") +
          " As ref_mat, ref_bas, ref_mar, ref_modtipo, Ref_tveh, ref_pot, ref_potpeso, ref_pla, ref_com, ref_cilin, "
          "ref_cil, ref_tar, ref_clasif, ref_citv, ref_color, dir_nif, dir_ape1, dir_ape2, dir_nom FROM Referen "
          "LEFT JOIN Clientes C ON " + ClienteDelVehiculo() +
          " LEFT JOIN Rakoval.dbo.DirCon Dircon ON C.Cli_Nif = Dircon.dir_nif AND C.Cli_NDirCli = Dircon.dir_ndir " +
          FiltroVehiculos();
      break;
    default: return {};
  }
  const auto& columnas = Columnas(vista);
  if (columnaOrden >= 0 && columnaOrden < int(columnas.size()))
    s += " Order By " + columnas[columnaOrden].Campo;
  else if (vista == Expedientes || vista == Consulta)
    s += " Order By exp_num";
  return s;
}

QString EscritorioTrafico::MarcaSigaSql() const {
  return "CASE WHEN expedien.marcasiga = -1 AND expedien.usu = " + db::quote(Equipo) +
         " THEN -1 ELSE 0 END As Marcasiga";
}

QString EscritorioTrafico::JoinClienteSql() {
  return " INNER JOIN (SELECT Cli_cod, DirCon.Dir_Nif, DirCon.Dir_Ape1, DirCon.Dir_Ape2, DirCon.Dir_Nom, "
         "DirCon.dir_pro FROM Clientes INNER JOIN rakoval.dbo.dirCon DirCon ON Clientes.Cli_Nif = DirCon.dir_Nif "
         "AND Clientes.Cli_NdirCli = DirCon.dir_Ndir) Cli ON Doc.Exp_cli = Cli.Cli_Cod";
}

QString EscritorioTrafico::JoinColaboradorSql() {
  return " INNER JOIN " + colaboradores() + " Cola ON Doc.Exp_Age = Cola.CodAge";
}

QString EscritorioTrafico::JoinVehiculoSql() {
  return " INNER JOIN (SELECT ref_cod, Ref_Mar As Marca, Ref_ModTipo As Modelo FROM Referen) Ref ON Doc.exp_ref = "
         "Ref.Ref_cod";
}

void EscritorioTrafico::LimpiaColumnasTra() {
  VisibleTra[0] = VisibleTra[2] = true;
  TituloTra11 = u("Cód Electrónico");
  for (int i = 9; i <= 17; ++i) VisibleTra[i] = false;
}

QString EscritorioTrafico::SentenciaConsulta() {
  LimpiaColumnasTra();
  const int tipo = TipoGestionImpreso(Impreso);
  if (tipo == 16 || tipo == 18) {
    VerVehiculo = false;
    VerVehiculoHabilitado = false;
  }
  struct Clase {
    QString documento;       // joins inside Doc after Gestiones
    QString tasa;            // fee expression, empty for none
    QString propias;         // the kind's own columns inside Doc
    QString exteriores;      // the kind's columns of the outer list
    std::vector<int> muestra, oculta;
  };
  const QString referen = " INNER JOIN Referen ON Exp_Ref = ReF_cod";
  const QString tramites = " LEFT JOIN DocTramites DT ON expedien.exp_num = DT.expediente AND Ges_tipo = DT.tipotramite";
  const QString personas = "Exp_Cli, Dir_Nif, Dir_Ape1, Dir_Ape2, Dir_Nom, dir_pro";
  const QString marca = MarcaSigaSql();
  Clase k;
  switch (tipo) {
    case 1:
      k = {" LEFT JOIN DocTrans ON expedien.exp_num = trans_exp", "Trans_Tasa", "Exp_Ref, Trans_CET, Trans_CeTrans, " + marca,
           "Exp_Ref, " + personas + ", Trans_CET, Trans_CeTrans, Exp_est, marcasiga", {9, 10, 11}, {}};
      break;
    case 4:
      k = {" LEFT JOIN DocBaja ON expedien.exp_num = Baja_exp", "Baja_Tasa", "Exp_Ref, " + marca,
           "Exp_Ref, " + personas + ", Exp_est, marcasiga", {9}, {}};
      break;
    case 3:
      k = {" LEFT JOIN DocMat ON expedien.exp_num = Mat_exp" + referen, "Mat_Tasa",
           "Exp_Ref, Mat_CEMat, Mat_NRC, Ref_Bas, Ref_Mar, Ref_ModTipo, " + marca,
           "Exp_Ref, Exp_Cli, Mat_CEMat, Mat_NRC, Ref_Bas, Ref_Mar, Ref_ModTipo, Dir_Nif, Dir_Ape1, Dir_Ape2, "
           "Dir_Nom, Exp_est, marcasiga",
           {10, 12, 13, 14, 15, 16}, {}};
      break;
    case 9:
      k = {" LEFT JOIN DocSolDat ON expedien.exp_num = Sol_exp INNER JOIN Comun.dbo.Provincias ON sol_CodJef = Cod",
           "Sol_Tasa", "Exp_Ref, Des As Jefatura", "Exp_Ref, " + personas + ", Jefatura, Exp_est", {17}, {0}};
      break;
    case 5:
      k = {" LEFT JOIN DocDupli ON expedien.exp_num = Dup_exp" + referen, "", "Exp_Ref, ref_mar",
           "Exp_Ref, " + personas + ", ref_mar, Exp_est", {10, 15}, {0, 2}};
      break;
    case 15:
    case 19:
      k = {tramites + referen, "DT.Tasa", "Exp_Ref, ref_mar", "Exp_Ref, " + personas + ", ref_mar, Exp_est", {10, 15},
           tipo == 19 ? std::vector<int>{0, 2} : std::vector<int>{0}};
      break;
    case 16:
    case 18:
      k = {tramites, "DT.Tasa", "", personas + ", Exp_est, '' As Exp_ref", {}, {0}};
      break;
    case 17:
      k = {tramites + referen, "DT.Tasa",
           "Exp_Ref, ref_mar, CASE WHEN DT.matricula1 = 'X' THEN 'Alta de Baja Temp.' WHEN DT.matricula2 = 'X' THEN "
           "'Rehabilitación' ELSE '' END As Trans_cetrans",
           "Exp_Ref, " + personas + ", ref_mar, Exp_est, Trans_cetrans", {10, 15, 11}, {0}};
      TituloTra11 = u("Trámite");
      break;
    default:
      // A kind without a builder lists nothing.
      k = {"", "", "", personas + ", Exp_est", {}, {0}};
      break;
  }
  for (int i : k.oculta) VisibleTra[i] = false;
  for (int i : k.muestra) VisibleTra[i] = true;
  for (int i : {19, 20}) VisibleTra[i] = VerColaborador;
  for (int i : {21, 22}) VisibleTra[i] = VerVehiculo;

  QString doc = "SELECT expedien.Exp_num, Exp_ini, Exp_Fin, exp_fpres, Exp_Cli, Exp_est, Exp_Age, expedien.Exp_RegId";
  if (!k.tasa.isEmpty()) doc += ", " + k.tasa + " As Tasa";
  if (!k.propias.isEmpty()) doc += ", " + k.propias;
  doc += " FROM expedien INNER JOIN Gestiones ON exp_ges = Ges_Cod" + k.documento +
         " WHERE Ges_tipo = " + QString::number(tipo);

  QString s = "SELECT ";
  if (!k.tasa.isEmpty()) s += "Tasa, ";
  s += "Doc.Exp_num, Exp_ini, " + ModSQL::FechaNulaSql("Exp_Fin") + " As Exp_fin, " +
       ModSQL::FechaNulaSql("Exp_FPres") + " As Exp_FPres, " + k.exteriores;
  if (VerColaborador) s += ", CodAge, Agente";
  if (VerVehiculo) s += ", Marca, Modelo";
  s += ", Doc.Exp_RegId FROM (" + doc + ") Doc" + JoinClienteSql();
  if (VerColaborador) s += JoinColaboradorSql();
  if (VerVehiculo) s += JoinVehiculoSql();
  return s + " " + FiltroFechasEstado();
}

// ---- marks ------------------------------------------------------------------------

void EscritorioTrafico::CambiaMarca(db::Connection& c, long long expediente, int marcaMostrada) const {
  c.execute("UPDATE expedien SET marcasiga = ?, usu = ? WHERE exp_num = ?",
            {marcaMostrada == -1 ? 0 : -1, Equipo, expediente});
}

void EscritorioTrafico::MarcaTodos(db::Connection& c, const QList<long long>& listados, bool marcar) const {
  if (listados.isEmpty()) return;
  QStringList n;
  n.reserve(listados.size());
  for (long long e : listados) n << QString::number(e);
  db::Transaction t(c);
  if (marcar)
    c.execute("UPDATE expedien SET marcasiga = -1, usu = ? WHERE exp_num IN (" + n.join(',') + ")", {Equipo});
  else
    c.execute("UPDATE expedien SET marcasiga = 0 WHERE marcasiga = -1 AND usu = ? AND exp_num IN (" + n.join(',') +
                  ")",
              {Equipo});
  t.commit();
}

bool EscritorioTrafico::HayExpedientesMarcados(db::Connection& c) const {
  const QString filtro = FiltroFechasEstado();
  const QString propias = "Ges_tipo = " + QString::number(TipoGestionImpreso(Impreso)) +
                          " And MarcaSiga = -1 And Usu = " + db::quote(Equipo) + " ";
  QString s = "SELECT Exp_num FROM expedien INNER JOIN Gestiones ON Expedien.exp_ges = Gestiones.Ges_Cod ";
  s += filtro.isEmpty() ? "AND " + propias : filtro + " AND " + propias;
  auto rs = c.query(s + db::limit(1));
  return !rs->eof();
}

}  // namespace casefiles
