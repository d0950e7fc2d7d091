#include "maintenance/Reparaciones.h"

#include "db/PooledRoute.h"
#include "foundation/Estado.h"
#include "foundation/GuardaMantenimiento.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/generation/MGenFac.h"
#include "seam/MessageSeam.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QLocale>
#include <array>
#include <vector>

namespace {
const char* const kTitulos[frmUtilesLogica::kOpciones] = {
    "Actualizacion de Entregas",
    "Actualizacion de zerorivu con Retención y Descuento.",
    "Actualizacion series de expedientes.",
    "Actualizacion de Agentes/Colaboradores en Zerorivu",
    "Actualización de tasas",
    "Actualización Retenciones Agricultura",
    "Actualización Bancos Clientes",
    "Actualización Cuentas Contables Clientes",
    "Actualización Recargo en Albaranes y Zerorivu",
    "Reorganizar números de linea",
    "Borrar Albaranes Bloqueados",
    "Revisión Albaranes Dudereados sin importes ",
    "Renumerar códigos de cliente",
    "Revisión Albaranes Dudereados sin Nº de Duderea"};

QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
}  // namespace

QString frmUtilesLogica::Titulo(int opcion) {
  return opcion >= 1 && opcion <= kOpciones ? QString::fromUtf8(kTitulos[opcion - 1]) : QString();
}

bool frmUtilesLogica::Disponible(int opcion) {
  switch (opcion) {
    case 1: case 3: case 4: case 5: case 10: case 11: return true;
    default: return false;
  }
}

bool frmUtilesLogica::ConMensajeFinal(int opcion) {
  return opcion == 1 || opcion == 2 || opcion == 3 || opcion == 4 || opcion == 6;
}

frmUtilesLogica::Resultado frmUtilesLogica::Ejecuta(int opcion) {
  if (opcion < 1 || opcion > kOpciones || !Disponible(opcion)) {
    seam::message(QString::fromUtf8("Debe seleccionar una opción."), 64);
    return Resultado::SinOpcion;
  }
  GuardaMantenimiento::Guarda guarda(empresas_, MMain::CodEmpresa);
  if (!guarda.concedida()) return Resultado::Ocupada;
  QString lista;
  try {
    db::Transaction t(c_);
    // Whatever names the company's database by its string writes here too.
    db::PooledRoute ruta(MMain::ConexionEmpresa, c_);
    switch (opcion) {
      case 1: ActualizaEntregas(); break;
      case 3: RellenaSeriesExpedientes(); break;
      case 4: ActualizaColaboradoresZerorivu(); break;
      case 5: lista = ActualizaTasas(); break;
      case 10: RenumeraLineas(); break;
      case 11: BorraAlbaranesBloqueados(); break;
      default: break;
    }
    t.commit();
  } catch (const db::Error& e) {
    OcultaProgreso();
    ModSQL::MuestraErrorSentencia(e, e.statement());
    seam::message(QString::fromUtf8("El proceso no se ha realizado: no se ha modificado ningún dato."), 16);
    return Resultado::Error;
  }
  OcultaProgreso();
  if (!lista.isEmpty())
    ModMsgBox::MuestraMensaje(
        QStringLiteral("Los siguientes expedientes tienen asignada la misma tasa: ") + "\n\n" + lista, 64);
  if (ConMensajeFinal(opcion)) seam::message(QStringLiteral("Proceso teminado."), 64);
  return Resultado::Hecho;
}

void frmUtilesLogica::RellenaSeriesExpedientes() {
  Progreso({});
  c_.execute("UPDATE Expedien SET Exp_Serie = " + db::concat({QStringLiteral("'0'"), QStringLiteral("Exp_Serie")}) +
             " WHERE LEN(Exp_Serie) = 1");
}

void frmUtilesLogica::ActualizaColaboradoresZerorivu() {
  Progreso({});
  // A client without an agent has nothing to write: its invoices are left.
  std::vector<std::pair<QVariant, QVariant>> clientes;
  for (auto rs = c_.query(QStringLiteral("SELECT Cli_cod, Age_cod FROM Clientes WHERE Age_cod IS NOT NULL"));
       !rs->eof(); rs->moveNext())
    clientes.emplace_back(rs->value(0), rs->value(1));
  auto actualiza = c_.prepare(QStringLiteral("UPDATE CabFac SET Fac_colab = ? WHERE Cli_cod = ?"));
  int fila = 0;
  for (const auto& [cliente, agente] : clientes) {
    AntesDeFila(++fila);
    actualiza.run({agente, cliente});
  }
}

void frmUtilesLogica::RenumeraLineas() {
  std::int32_t linea = 0;
  MGenFac::RenumeraLineasAltas(QString(), 0, linea);
}

void frmUtilesLogica::BorraAlbaranesBloqueados() {
  // Lines before their headers, so that no line is left without its header.
  c_.execute(QStringLiteral("DELETE FROM LinAlb WHERE EXISTS (SELECT 1 FROM CabAlb WHERE CabAlb.Ejer = LinAlb.Ejer "
                            "AND CabAlb.Alb_tipo = LinAlb.Alb_tipo AND CabAlb.Alb_cod = LinAlb.Alb_cod "
                            "AND CabAlb.Cli_cod = 0)"));
  c_.execute(QStringLiteral("DELETE FROM CabAlb WHERE Cli_cod = 0"));
  c_.execute(QStringLiteral("DELETE FROM LinAlbP WHERE EXISTS (SELECT 1 FROM CabAlbP WHERE CabAlbP.Ejer = LinAlbP.Ejer "
                            "AND CabAlbP.Alb_tipo = LinAlbP.Alb_tipo AND CabAlbP.Alb_cod = LinAlbP.Alb_cod "
                            "AND CabAlbP.Cli_cod = 0)"));
  c_.execute(QStringLiteral("DELETE FROM CabAlbP WHERE Cli_cod = 0"));
}

void frmUtilesLogica::ActualizaEntregas() {
  // 1. The client of case-file payments: the case file's paying client.
  Progreso(QStringLiteral("Actualizando Cliente en Entregas de Expedientes. "));
  std::vector<std::array<QVariant, 3>> filas;
  for (auto rs = c_.query(QStringLiteral("SELECT Ent_Lin, Exp_clic, Exp_num FROM Entregas INNER JOIN Expedien "
                                         "ON Entregas.Ent_Exp = Expedien.Exp_num "
                                         "WHERE Entregas.Ent_cli <> Expedien.Exp_clic AND Entregas.Ent_Exp > 0"));
       !rs->eof(); rs->moveNext())
    filas.push_back({rs->value(0), rs->value(1), rs->value(2)});
  int fila = 0;
  for (const auto& f : filas) {
    Progreso("Actualizando Expediente. " + texto(f[2]));
    AntesDeFila(++fila);
    c_.execute(QStringLiteral("UPDATE Entregas SET Ent_cli = ? WHERE Ent_Lin = ?"), {f[1], f[0]});
  }
  // 2. Case-file payments have no cash code.
  Progreso(QStringLiteral("Actualizando Caja Empresa en Entregas. "));
  c_.execute(QStringLiteral("UPDATE Entregas SET Ent_CEmp = 0 WHERE Ent_Exp > 0 AND Ent_CEmp > 0"));
  // 3. The invoice of case-file payments: the case file's invoice.
  std::vector<std::pair<QVariant, int>> pagos;
  for (auto rs = c_.query(QStringLiteral("SELECT Ent_Lin, Ent_Exp FROM Entregas WHERE Ent_Fac = 0 AND Ent_Exp > 0"));
       !rs->eof(); rs->moveNext())
    pagos.emplace_back(rs->value(0), rs->value(1).toInt());
  for (const auto& [linea, expediente] : pagos) {
    Progreso("Actualizando Expediente. " + QString::number(expediente));
    auto rs = c_.query(QStringLiteral("SELECT Exp_Nfac, Exp_FacEjer, Exp_Serie FROM Expedien WHERE Exp_Num = ?"),
                       {expediente});
    if (rs->eof()) continue;
    const int factura = rs->value(0).toInt(), ejercicio = rs->value(1).toInt();
    const QString serie = texto(rs->value(2));
    rs.reset();
    if (serie.isEmpty() || factura <= 0 || ejercicio <= 0) continue;
    AntesDeFila(++fila);
    c_.execute(QStringLiteral("UPDATE Entregas SET Ent_Fac = ?, Ent_FacSer = ?, Ent_FacEjer = ? WHERE Ent_Lin = ?"),
               {factura, serie, ejercicio, linea});
  }
}

QString frmUtilesLogica::ActualizaTasas() {
  auto asigna = [this](const QString& sql) {
    std::vector<std::pair<int, QString>> pares;
    for (auto rs = c_.query(sql); !rs->eof(); rs->moveNext()) pares.emplace_back(rs->value(0).toInt(), texto(rs->value(2)));
    // Read in a stated order, so that where several documents carry one fee
    // the last of them decides, the same on every run.
    for (const auto& [expediente, tasa] : pares)
      c_.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = ? WHERE Fic_Tasa = ?"), {expediente, tasa});
  };
  // 1. A fee of the stock assigned to another case file than its document's.
  asigna(QStringLiteral("SELECT Mat_Exp, Fic_Expe, Mat_Tasa, Fic_Tasa FROM DocMat INNER JOIN FicTasas "
                        "ON DocMat.Mat_Tasa = FicTasas.Fic_Tasa WHERE DocMat.Mat_Exp <> FicTasas.Fic_Expe "
                        "AND COALESCE(DocMat.Mat_Tasa, '') <> '' ORDER BY Mat_Exp, Mat_Tasa"));
  // 2. A case file that holds another fee than its document carries.
  asigna(QStringLiteral("SELECT Mat_Exp, Fic_Expe, Mat_Tasa, Fic_Tasa FROM DocMat INNER JOIN FicTasas "
                        "ON DocMat.Mat_Exp = FicTasas.Fic_Expe WHERE DocMat.Mat_Tasa <> FicTasas.Fic_Tasa "
                        "AND COALESCE(DocMat.Mat_Tasa, '') <> '' ORDER BY Mat_Exp, Mat_Tasa"));
  // 3. A held fee that no registration document of its case file carries.
  std::vector<QString> sueltas;
  for (auto rs = c_.query(QStringLiteral("SELECT Fic_Tasa FROM FicTasas LEFT JOIN DocMat "
                                         "ON FicTasas.Fic_Tasa = DocMat.Mat_Tasa AND FicTasas.Fic_Expe = DocMat.Mat_Exp "
                                         "WHERE FicTasas.Fic_Expe <> 0 AND COALESCE(DocMat.Mat_Exp, 0) = 0"));
       !rs->eof(); rs->moveNext())
    sueltas.push_back(texto(rs->value(0)));
  for (const QString& t : sueltas) c_.execute(QStringLiteral("UPDATE FicTasas SET Fic_Expe = 0 WHERE Fic_Tasa = ?"), {t});
  // 4. The case files that share a fee.
  QString lista;
  const QLocale es(QLocale::Spanish, QLocale::Spain);
  for (auto rs = c_.query(QStringLiteral("SELECT a.Mat_Exp, a.Mat_Tasa FROM DocMat a INNER JOIN DocMat b "
                                         "ON a.Mat_Tasa = b.Mat_Tasa AND a.Mat_Exp <> b.Mat_Exp "
                                         "WHERE COALESCE(a.Mat_Tasa, '') <> '' ORDER BY a.Mat_Tasa, a.Mat_Exp"));
       !rs->eof(); rs->moveNext())
    lista += es.toString(rs->value(0).toLongLong()) + QString(6, QLatin1Char(' ')) + texto(rs->value(1)) +
             QStringLiteral("\r\n");
  return lista;
}
