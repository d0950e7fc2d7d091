#include "accounting/extracto/FrmExtractoLogica.h"

#include "accounting/ClsDiario.h"
#include "accounting/extracto/ModExtracto.h"
#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "parties/Consultas.h"
#include "paths/Paths.h"
#include "seam/MessageSeam.h"
#include "startup/Rutinas.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace {

constexpr int kInformacion = 64;
constexpr int kCritico = 16;
constexpr int kPregunta = 4 + 32;
constexpr int kPreguntaNo = 4 + 32 + 256;  // 292

int aviso(const QString& texto, int estilo) { return seam::message(texto, estilo, MMain::TituloAplicacion); }

QString importe(double v) {
  QLocale l(QLocale::Spanish);
  return l.toString(TorRCom::Redondea(v, 2), 'f', 2);
}

// An update of the journal; a failure shows the error window and ends the action.
bool ejecuta(const QString& sql, const db::Params& p) {
  try {
    parties::Ejecuta(MMain::ConexionConta, sql, p);
    return true;
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, sql);
    return false;
  }
}

QVariant fechaBD(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QDate fechaDe(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  return f == TorRCom::FechaCero() ? QDate() : f.date();
}

// The working year replaced while a journal routine works on another year.
class EjercicioTemporal {
 public:
  explicit EjercicioTemporal(int ano) : antes_(MMain::Ejercicio) { MMain::Ejercicio = QString::number(ano); }
  ~EjercicioTemporal() { MMain::Ejercicio = antes_; }

 private:
  QString antes_;
};

}  // namespace

const QString FrmExtractoLogica::TextoAyuda = QString::fromUtf8(
    "Para Marcar Apunte -> Letra Mayúscula, excepto S       Quitar Marca -> Tecla Supr o barra espaciadora       "
    "Doble click o Enter -> Ir al apunte en el diario");

FrmExtractoLogica::FrmExtractoLogica() {
  VerDocumento = [](const QString& tipo, const QString& fichero, const QString& carpeta) {
    ModExtracto::VerDocumentoApunte(tipo, fichero, carpeta);
  };
}

bool FrmExtractoLogica::CuentaBanco() const {
  const QString c = TxtCta.left(3);
  return c == QLatin1String("170") || c == QLatin1String("520") || c == QLatin1String("572");
}
bool FrmExtractoLogica::CuentaCliente() const {
  const QString c = TxtCta.left(2);
  return c == QLatin1String("43") || c == QLatin1String("44");
}
bool FrmExtractoLogica::CuentaProveedor() const {
  const QString c = TxtCta.left(2);
  return c == QLatin1String("40") || c == QLatin1String("41");
}

void FrmExtractoLogica::Carga() {
  PrimeraActivacion = true;
  EjerSel = MMain::Ejercicio;
  ColConcilia = true;
  FormatoAno = EjercicioNaturalConta;
  SoloSalir = false;
  PicSig = false;
}

void FrmExtractoLogica::Activa() {
  if (PrimeraActivacion) {
    CtaSeg = Cuenta;
    pideCierre_ = false;
    Ejercicios = ModExtracto::Ejercicios();
    if (!Ejercicios.isEmpty()) ClickEjercicio(Ejercicios.first());
    PrimeraActivacion = false;
    if (pideCierre_) Cerrar = true;
  }
  MiraNotas();
}

void FrmExtractoLogica::ClickEjercicio(const QString& ano) {
  EjerSel = ano;
  CargaCta(Cuenta, PrimeraActivacion, 2, false);
}

void FrmExtractoLogica::SeleccionaEjercicio(const QString& ano) {
  if (Ejercicios.contains(ano)) ClickEjercicio(ano);
}

void FrmExtractoLogica::ClickNoConcilia(bool marcado) {
  NoConcilia = marcado;
  CargaCta(TxtCta, false, 0, false);
  Foco = QStringLiteral("Gextrac");
}

void FrmExtractoLogica::ClickCabecera(int col) { CargaCta(TxtCta, false, col, true); }

void FrmExtractoLogica::CargaCta(const QString& cta, bool primera, int colOrd, bool cambiaOrden) {
  const std::int32_t empresa = MMain::EmpresaConta;
  if (EjerSel.trimmed().isEmpty()) EjerSel = MMain::Ejercicio;
  // The sort: a toggle moves the column's mark ("A" -> "D": descending).
  if (cambiaOrden) {
    const QString antes = orden_.value(colOrd);
    orden_.clear();
    orden_[colOrd] = antes == QLatin1String("A") ? QStringLiteral("D") : QStringLiteral("A");
  }
  const QString sentido = orden_.value(colOrd) == QLatin1String("D") ? QStringLiteral("DESC") : QString();

  TxtCta = cta;
  const bool banco = CuentaBanco();
  TopEjer = banco ? 1260 : 1350;
  if (!banco) NoConcilia = false;
  ColConcilia = banco;
  ColEfect = CuentaCliente();
  AnchoConcepto = ColEfect ? 4124.977 : 4440.1896;
  Filas.clear();
  TotDebe = TotHaber = 0;
  Actual = -1;

  const int ano = EjerSel.trimmed().toInt();
  // An entry's note belongs to the entry's fiscal year: the "*" of a line
  // comes from a note of its own year (a statement by dates spans two).
  db::Params p{QString::number(empresa), cta};
  QString sql = QStringLiteral(
      "SELECT CASE WHEN COALESCE(dia_marca, '') = '' AND MNotas.apte = dia_asien THEN '*' ELSE dia_marca END AS "
      "dia_marca, dia_asien, CASE WHEN COALESCE(dia_Concilia, '') = '' THEN '' ELSE dia_Concilia END AS Concilia, "
      "dia_fecha, Dia_debe, Dia_haber, 0 AS saldo, Dia_descr, dia_efect, Dia_TipoFic, Dia_Lin, Dia_Cen, Dia_NomFic, "
      "Dia_RutaFic, ejer FROM diario LEFT OUTER JOIN (SELECT DISTINCT apte, Ejer AS ejerNota FROM Tornal.dbo.Notas "
      "WHERE apli = 'F' AND apte > 0 AND Emp = ? AND (Aux IS NULL OR Aux = '')) MNotas ON diario.dia_asien = "
      "MNotas.apte AND diario.ejer = MNotas.ejerNota WHERE dia_cuent = ?");
  if (NoConcilia) sql += QStringLiteral(" AND COALESCE(dia_concilia, '') = 'X'");
  if (EjercicioNaturalConta) {
    QDate desde, hasta;
    if (EjerSel.trimmed() == MMain::Ejercicio.trimmed()) {
      desde = MMain::FechaInicioConta;
      hasta = MMain::FechaFinConta;
    } else {
      auto rs = parties::Consulta(MMain::ConexionConta,
                                  QStringLiteral("SELECT feci, fecf FROM Rakoval.dbo.ejerconta WHERE emp = ? AND ejer = ?"),
                                  {empresa, ano});
      if (!rs->eof()) {
        desde = fechaDe(rs->value(0));
        hasta = fechaDe(rs->value(1));
      } else {
        desde = QDate(ano, 1, 1);
        hasta = QDate(ano, 12, 31);
      }
    }
    sql += QStringLiteral(" AND dia_fecha BETWEEN ? AND ?");
    p << fechaBD(desde) << fechaBD(hasta);
  } else {
    sql += QStringLiteral(" AND ejer = ?");
    p << ano;
  }
  sql += colOrd == 1 ? QStringLiteral(" ORDER BY dia_asien ") + sentido + QStringLiteral(", dia_lin")
                     : QStringLiteral(" ORDER BY dia_fecha ") + sentido + QStringLiteral(", dia_asien, dia_lin");

  bool cargado = false;
  bool cerrar = false;
  try {
    auto rs = parties::Consulta(MMain::ConexionConta, sql, p);
    if (rs->eof()) {
      const int r = aviso(QStringLiteral("La cuenta: ") + cta + QStringLiteral(" No tiene movimientos") +
                              QStringLiteral(" en el ejercicio seleccionado.") + QStringLiteral("\r\n") +
                              QString::fromUtf8("¿Desea ver el extracto de la cuenta igualmente?"),
                          kPreguntaNo);
      if (r != seam::Yes) {
        if (primera) {
          cerrar = true;
        } else if (EjerSel.trimmed() != MMain::Ejercicio.trimmed()) {
          SeleccionaEjercicio(miEjerSeg);
          return;
        } else if (miEjerSeg != EjerSel) {
          SeleccionaEjercicio(miEjerSeg);
          cerrar = true;
        } else {
          Cuenta = CtaSeg;
          cerrar = true;
        }
      }
    } else {
      for (; !rs->eof(); rs->moveNext()) {
        Fila f;
        f.marca = TorRCom::TextoNoNulo(rs->value(0));
        f.asiento = rs->value(1).toInt();
        f.concilia = TorRCom::TextoNoNulo(rs->value(2)).trimmed();
        f.fecha = fechaDe(rs->value(3));
        f.debe = rs->value(4).toDouble();
        f.haber = rs->value(5).toDouble();
        f.concepto = TorRCom::TextoNoNulo(rs->value(7)).trimmed();
        f.efect = TorRCom::TextoNoNulo(rs->value(8)).trimmed();
        f.tipoFic = TorRCom::TextoNoNulo(rs->value(9)).trimmed();
        f.lin = rs->value(10).toInt();
        f.cen = TorRCom::TextoNoNulo(rs->value(11)).trimmed();
        f.nomFic = TorRCom::TextoNoNulo(rs->value(12)).trimmed();
        f.rutaFic = TorRCom::TextoNoNulo(rs->value(13)).trimmed();
        f.ejer = rs->value(14).toInt();
        Filas.push_back(f);
      }
      cargado = true;
    }
  } catch (const db::Error&) {
    // The error window has shown it; the statement stays empty.
  }
  if (cerrar) {
    pideCierre_ = true;
    Cerrar = true;
    return;
  }
  double saldo = 0;
  for (Fila& f : Filas) {
    saldo += f.debe - f.haber;
    f.saldo = TorRCom::Redondea(saldo, 2);
    TotDebe += f.debe;
    TotHaber += f.haber;
  }
  TxtNom = MMain::TituloCuenta(cta, QString()) + QLatin1Char(' ');
  Alerta = ModExtracto::LeeAlerta(cta);
  AlertaVisible = !Alerta.trimmed().isEmpty();
  Pie.clear();
  Pie[QStringLiteral("Fecha")] = QStringLiteral("Totales");
  Pie[QStringLiteral("Debe")] = importe(TotDebe);
  Pie[QStringLiteral("Haber")] = importe(TotHaber);
  Pie[QStringLiteral("Saldo")] = importe(TotDebe - TotHaber);
  if (cargado) {
    CambiaFila(0);
    if (Apte != 0) {
      for (size_t i = 0; i < Filas.size(); ++i)
        if (Filas[i].asiento == Apte) {
          CambiaFila(int(i));
          break;
        }
      Apte = 0;
    }
  } else {
    CambiaFila(-1);
    if (AbreEjercicios) AbreEjercicios();
  }
}

void FrmExtractoLogica::CambiaFila(int n) {
  Pie[QStringLiteral("Concepto")].clear();
  if (Filas.empty()) {
    Actual = -1;
    Pie[QStringLiteral("Saldo")].clear();
    VerDuderea = false;
    return;
  }
  Actual = qBound(0, n, int(Filas.size()) - 1);
  const Fila& f = Filas[size_t(Actual)];
  if ((CuentaCliente() && f.haber != 0) || (CuentaProveedor() && f.debe != 0)) MuestraContrapartida(f.asiento, f.ejer);
  VerDuderea = f.tipoFic == QLatin1String("S") || f.tipoFic == QLatin1String("G") || f.tipoFic == QLatin1String("E");
}

void FrmExtractoLogica::MuestraContrapartida(std::int32_t asiento, int ejer) {
  Pie[QStringLiteral("Concepto")].clear();
  auto rs = parties::Consulta(MMain::ConexionConta,
                              QStringLiteral("SELECT may_cuenta, may_titulo FROM diario INNER JOIN mayor ON dia_cuent = "
                                             "may_cuenta WHERE dia_asien = ? AND ejer = ? AND LEFT(dia_cuent, 2) IN "
                                             "('17', '57', '52') ORDER BY dia_lin"),
                              {asiento, ejer});
  if (!rs->eof())
    Pie[QStringLiteral("Concepto")] = QStringLiteral(" Contrap: ") + TorRCom::TextoNoNulo(rs->value(0)).trimmed() +
                                      QStringLiteral(" - ") + TorRCom::TextoNoNulo(rs->value(1)).trimmed();
}

bool FrmExtractoLogica::Tecla(int tecla) {
  if (!fila()) return false;
  QString marca;
  if (tecla >= 'A' && tecla <= 'Z' && tecla != 'S') marca = QChar(tecla);
  else if (tecla == 0x01000007 /* Delete */ || tecla == ' ') marca = QStringLiteral(" ");
  else return false;
  Fila& f = Filas[size_t(Actual)];
  Foco = QStringLiteral("Gextrac");
  // The mark as the list read it ("*" is a blank mark of an entry with a
  // note): a mark another workstation set meanwhile is not written over.
  const QString mostrada = f.marca == QLatin1String("*") ? QString() : f.marca;
  db::RecordSave r;
  try {
    r = db::saveRecord(db::pooled(MMain::ConexionConta),
                       {QStringLiteral("diario"), QStringLiteral("dia_asien = ? AND dia_lin = ? AND ejer = ?"),
                        {f.asiento, f.lin, f.ejer}},
                       {{QStringLiteral("dia_marca"), mostrada}}, {{QStringLiteral("dia_marca"), marca}});
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
    return true;
  }
  const QString apunte = QStringLiteral("La línea ") + QString::number(f.lin) + QStringLiteral(" del asiento ") +
                         QString::number(f.asiento);
  if (r.outcome == db::RecordSave::Missing) {
    aviso(apunte + QStringLiteral(" ya no existe: se ha borrado desde otro puesto.\n\nNo se ha grabado nada."), kCritico);
    return true;
  }
  if (r.outcome == db::RecordSave::Conflict) {
    // The mark as the statement's heading names it.
    aviso(db::textoModificadoPorOtro(apunte, db::captionsOf(r.conflicts, {{QStringLiteral("dia_marca"), QStringLiteral("M")}})),
          kCritico);
    return true;
  }
  f.marca = marca;
  return true;
}

QString FrmExtractoLogica::Menu(bool* conciliar) const {
  const Fila* f = fila();
  if (!f) return QString();
  if (f->haber != 0 && ColEfect) return QStringLiteral("MnuEmer");
  if (conciliar) *conciliar = !(CuentaBanco() && f->concilia == QLatin1String("C"));
  return QStringLiteral("mnuVerNotas");
}

void FrmExtractoLogica::Concilia(bool conciliar) {
  const Fila* f = fila();
  if (!f) return;
  if (!ejecuta(QStringLiteral("UPDATE diario SET Dia_Concilia = ? WHERE Dia_asien = ? AND Ejer = ?"),
               {conciliar ? QStringLiteral("C") : QString(), f->asiento, f->ejer}))
    return;
  CargaCta(TxtCta, true, 0, false);
}

void FrmExtractoLogica::MarcaCobroEfectivo(bool cobrado) {
  if (!fila()) return;
  Fila& f = Filas[size_t(Actual)];
  {
    // The entry of the line's own year.
    EjercicioTemporal ejer(f.ejer);
    ClsDiario d;
    d.MarcarEfectivo(f.asiento, f.lin, cobrado, 0);
    d.Confirma();
  }
  for (Fila& o : Filas)
    if (o.asiento == f.asiento && o.ejer == f.ejer) o.efect = cobrado ? QStringLiteral("S") : QString();
}

void FrmExtractoLogica::MiraNotas() {
  QString texto;
  ModExtracto::LeeNotas(QString::number(MMain::EmpresaConta), TxtCta, texto, 0, ModExtracto::kAplicacion);
  NotasCuenta = !texto.isEmpty();
}

void FrmExtractoLogica::NotasCuentaVer() {
  if (VerNotas) VerNotas(TxtCta, TxtNom, 0, EjerSel.toInt());
  MiraNotas();
}

void FrmExtractoLogica::VerNotApteExt() {
  const Fila* f = fila();
  if (f && VerNotas) VerNotas(QString(), QString(), f->asiento, f->ejer);
}

void FrmExtractoLogica::AbreDocumento() {
  const Fila* f = fila();
  if (!f || !VerDuderea) return;
  if (f->tipoFic == QLatin1String("S") || f->tipoFic == QLatin1String("G")) {
    // Only a stored path that is an existing file is opened.
    const QString ruta = f->tipoFic == QLatin1String("S")
                             ? f->rutaFic + QLatin1Char('\\') + f->nomFic
                             : MMain::RutaCon + QLatin1Char('\\') + f->rutaFic + QLatin1Char('\\') + f->nomFic;
    if (f->nomFic.isEmpty() || !QFileInfo(paths::local(ruta)).isFile()) {
      aviso(QString::fromUtf8("No se encuentra el documento: ") + ruta, kInformacion);
      return;
    }
  }
  if (VerDocumento) VerDocumento(f->tipoFic, f->nomFic, f->rutaFic);
}

void FrmExtractoLogica::Buscar() {
  if (!PideBusqueda) return;
  criterio_ = PideBusqueda();
  if (criterio_.tipo != QLatin1String("X")) BuscaSiguiente(true);
}

void FrmExtractoLogica::BuscaSiguiente(bool primera) {
  const int inicio = primera ? 0 : Actual + 1;
  int hallada = -1;
  const Busqueda& b = criterio_;
  for (int i = qMax(0, inicio); i < int(Filas.size()); ++i) {
    const Fila& f = Filas[size_t(i)];
    bool si = false;
    if (b.tipo == QLatin1String("A")) si = f.asiento == b.asiento;
    else if (b.tipo == QLatin1String("F")) si = f.fecha == b.fecha;
    else if (b.tipo == QLatin1String("M")) si = f.marca == b.marca;
    else if (b.tipo == QLatin1String("C")) si = f.concepto.toUpper().contains(b.texto.toUpper());
    else if (b.tipo == QLatin1String("I")) {
      if (b.imp1 != 0 || b.imp2 != 0)
        si = (b.imp1 <= f.debe && f.debe <= b.imp2) || (b.imp1 <= f.haber && f.haber <= b.imp2);
      else
        si = f.debe == 0 && f.haber == 0;
    }
    if (si) {
      hallada = i;
      break;
    }
  }
  if (hallada < 0) {
    if (primera) {
      aviso(QStringLiteral("No existen coincidencias"), kInformacion);
    } else if (aviso(QString::fromUtf8("No existen más coincidencias\r\n\r\n¿Repetimos la búsqueda desde el principio?"),
                     kPregunta) == seam::Yes) {
      BuscaSiguiente(true);
      return;
    } else {
      Salir();
      return;
    }
  } else {
    CambiaFila(hallada);
    if (primera && (b.tipo == QLatin1String("M") || b.tipo == QLatin1String("C") || b.tipo == QLatin1String("I"))) {
      SoloSalir = true;
      PicSig = true;
    }
  }
  Foco = QStringLiteral("Gextrac");
}

void FrmExtractoLogica::Salir() {
  if (AlertaVisible) {
    AlertaVisible = false;
    return;
  }
  if (PicSig) {
    PicSig = false;
    SoloSalir = false;
    Foco = QStringLiteral("Gextrac");
    return;
  }
  Cerrar = true;
}
