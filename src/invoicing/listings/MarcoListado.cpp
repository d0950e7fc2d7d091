#include "invoicing/listings/MarcoListado.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/window/MenuDuderea.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <limits>

namespace listados {

namespace {
constexpr int kCritico = 16;

QString sinAnulado(const QString& r) { return r == QLatin1String("-1") ? QString() : r.trimmed(); }
}  // namespace

std::array<QDate, 2> MesDeTrabajo(const QDate& hoy) {
  const int anio = MMain::Ejercicio.toInt() > 0 ? MMain::Ejercicio.toInt() : hoy.year();
  const QDate primero(anio, hoy.month(), 1);
  return {primero, TorRCom::UltimoDiaMes(primero)};
}

std::array<QDate, 2> MesActual(const QDate& hoy) {
  const QDate primero(hoy.year(), hoy.month(), 1);
  return {primero, TorRCom::UltimoDiaMes(primero)};
}

void Aviso(const QString& texto) { seam::message(texto, 64, MMain::TituloAplicacion); }

Rangos RangosIniciales(const QDate& hoy) {
  Rangos r;
  r.fec = MesDeTrabajo(hoy);
  return r;
}

Selectores& Ganchos() {
  static Selectores s{
      [](const QString& t) {
        QString c = t;
        return sinAnulado(ComunF::EligeCliente(c, nullptr, false, {}, {}, false, {}));
      },
      [](const QString& t) {
        QString c = t;
        return sinAnulado(ComunF::EligeColaborador(c, nullptr, false, {}));
      },
      [](const QString& t) {
        QString c = t;
        return sinAnulado(ComunF::EligeSerie(c, nullptr, {}, false));
      },
      [](const QString& t) {
        QLineEdit campo;
        campo.setText(t);
        return sinAnulado(ComunF::EligeConcepto(&campo, false, false, {}, false));
      },
      [](const QString& t) {
        QLineEdit campo;
        campo.setText(t);
        return sinAnulado(ComunF::EligeEmpleado(&campo, false));
      }};
  return s;
}

std::optional<std::int32_t> Numero(const QString& texto) {
  bool ok = false;
  const qlonglong v = texto.trimmed().toLongLong(&ok);
  if (!ok || v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return std::int32_t(v);
}

bool ValidaCampo(Campo campo, QString& texto) {
  switch (campo) {
    case Campo::Cliente:
    case Campo::Agente:
    case Campo::Concepto:
    case Campo::Empleado: {
      if (Numero(texto)) return true;
      const auto& elige = campo == Campo::Cliente    ? Ganchos().Cliente
                          : campo == Campo::Agente   ? Ganchos().Agente
                          : campo == Campo::Empleado ? Ganchos().Empleado
                                                     : Ganchos().Concepto;
      texto = elige ? elige(texto.trimmed()) : QString();
      return !texto.isEmpty();
    }
    case Campo::SerieDesde:
    case Campo::SerieHasta: {
      if (!texto.trimmed().isEmpty()) return true;
      const QString r = Ganchos().Serie ? Ganchos().Serie(QString()) : QString();
      if (!r.isEmpty()) {
        texto = r;
        return true;
      }
      texto = campo == Campo::SerieDesde ? QStringLiteral("00") : QStringLiteral("ZZ");
      return false;
    }
  }
  return true;
}

bool LeeLimites(std::initializer_list<LimiteNumerico> limites) {
  for (const LimiteNumerico& l : limites) {
    for (int i = 0; i < 2; ++i) {
      const auto v = Numero((*l.textos)[i]);
      if (!v) {
        seam::message(QString::fromUtf8("El campo %1 debe ser numérico.").arg(l.nombre), kCritico,
                      MMain::TituloAplicacion);
        return false;
      }
      (*l.valores)[i] = *v;
    }
  }
  return true;
}

QString TablaTrabajo(const QString& base) { return db::workTable(MMain::NomEquipoLimpio, base); }

void LlenaTabla(const QString& tabla, const QString& select, const db::Params& valores) {
  db::Connection& c = MMain::ConexionBDEmpresa();
  db::Transaction t(c);
  c.execute("DROP TABLE IF EXISTS " + tabla);
  c.execute(db::createTableAs(tabla, select), valores);
  t.commit();
}

void VaciaFormulas() {
  MICrystal::NombresFormulas.reset();
  MICrystal::ValoresFormulas.reset();
}

void AnadeFormula(const QString& nombre, const QString& valor) {
  TorRCom::AnadeAVector(MICrystal::NombresFormulas, nombre);
  TorRCom::AnadeAVector(MICrystal::ValoresFormulas, valor);
}

QString FormulaEmpresa() {
  return QString::number(MMain::CodEmpresa) + " - " + MMain::NomEmpresa30.leftJustified(30, ' ', true);
}

QString FormulaIgic() { return MMain::EmpresaIgic ? QStringLiteral("S") : QStringLiteral("N"); }

QString Periodo(const QDate& desde, const QDate& hasta) {
  return QString::fromUtf8("Período del ") + desde.toString("dd/MM/yyyy") + " al " + hasta.toString("dd/MM/yyyy") +
         ".";
}

QString MesMayusculas(int mes) {
  if (mes < 1 || mes > 12) return {};
  return QLocale(QLocale::Spanish, QLocale::Spain).standaloneMonthName(mes, QLocale::LongFormat).toUpper();
}

QString EnteroSql(const QString& columna) {
  const QString t = "LTRIM(RTRIM(" + columna + "))";
  return "(CASE WHEN " + t + " <> '' AND " + t + " NOT LIKE '%[^0-9]%' AND LEN(" + t + ") < 19 THEN CAST(" + t +
         " AS BIGINT) END)";
}

int NumeroBanco(const QString& entrada) {
  const qsizetype guion = entrada.indexOf(QStringLiteral(" -"));
  bool ok = false;
  const int n = (guion < 0 ? entrada : entrada.left(guion)).trimmed().toInt(&ok);
  return ok ? n : -1;
}

Impresion& Imprime() {
  static Impresion f = [](const QString& tabla, const QString& informe, bool preliminar, QWidget* padre,
                          const QString& orden) {
    return MICrystal::ImprimeInforme(tabla, MMain::ConexionBDEmpresa(), informe, preliminar, padre, orden);
  };
  return f;
}

std::function<void(const VistaPrevia&)>& MuestraVistaPrevia() {
  static std::function<void(const VistaPrevia&)> f = [](const VistaPrevia& v) {
    Duderea::Propiedades p{{"NCon", MMain::ConexionEmpresa}, {"Titulo", v.titulo}, {"Ordat", v.consulta}};
    if (v.courier) p.push_back({"Courier", "S"});
    if (!v.ocultaColumna.isEmpty()) p.push_back({"OcultaCol", v.ocultaColumna});
    Duderea::AbreVentana("FrmVistaP", p, true);
  };
  return f;
}

void ErrorBaseDatos(const std::exception& e) {
  const auto* d = dynamic_cast<const db::Error*>(&e);
  seam::message(d ? "Error " + QString::number(d->number()) + "\n" + db::UserText(*d) : QString::fromUtf8(e.what()),
                16, MMain::TituloAplicacion);
}

QTableWidget* RejillaMarcas(QWidget* padre, const QString& nombre, const QStringList& cabeceras, QObject* filtro) {
  auto* g = new QTableWidget(0, int(cabeceras.size()), padre);
  g->setObjectName(nombre);
  g->setHorizontalHeaderLabels(cabeceras);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->verticalHeader()->hide();
  if (filtro) g->installEventFilter(filtro);
  return g;
}

namespace {
// The code of the grid's current row, -1 without one.
int codigoActual(const QTableWidget* g) {
  const int r = g->currentRow();
  return r >= 0 && r < g->rowCount() ? g->item(r, 0)->text().toInt() : -1;
}
}  // namespace

void LlenaRejilla(QTableWidget* rejilla, int filas, const std::function<QStringList(int)>& celdas) {
  const int actual = codigoActual(rejilla);
  rejilla->setRowCount(filas);
  int vuelve = 0;
  for (int i = 0; i < filas; ++i) {
    const QStringList c = celdas(i);
    for (int j = 0; j < int(c.size()); ++j) rejilla->setItem(i, j, new QTableWidgetItem(c[j]));
    if (!c.isEmpty() && c[0].toInt() == actual) vuelve = i;
  }
  if (filas > 0) rejilla->setCurrentCell(vuelve, 0);
}

void MarcaFilaActual(QTableWidget* rejilla, const std::function<void(std::int32_t)>& marca,
                     const std::function<void()>& muestra) {
  const int r = rejilla->currentRow();
  if (r < 0 || r >= rejilla->rowCount()) return;
  try {
    marca(rejilla->item(r, 0)->text().toInt());
  } catch (const std::exception& e) {
    ErrorBaseDatos(e);
  }
  muestra();
  rejilla->setFocus();
}

VentanaListado::VentanaListado(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva && VaAlFondo(); });
}

void VentanaListado::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyPressEvent(e);
}

QPushButton* VentanaListado::Boton(QBoxLayout* fila, const QString& nombre, const QString& rotulo,
                                   const QString& ayuda, std::function<void()> accion) {
  auto* b = new TnControl::TnBoton(this);
  b->setObjectName(nombre);
  b->setText(rotulo);
  if (!ayuda.isEmpty()) b->setToolTip(ayuda);
  fila->addWidget(b);
  connect(b, &QPushButton::clicked, this, [accion = std::move(accion)] { accion(); });
  return b;
}

QHBoxLayout* VentanaListado::FilaBotones(const QString& ayudaImprimir, std::function<void(bool)> listar) {
  auto* fila = new QHBoxLayout;
  Boton(fila, QStringLiteral("Cmdaceptar"), QStringLiteral("&Aceptar"), QStringLiteral("Comenzar el listado"),
        [listar] { listar(true); });
  Boton(fila, QStringLiteral("cmdImprimir"), QStringLiteral("&Imprimir"), ayudaImprimir, [listar] { listar(false); });
  Boton(fila, QStringLiteral("Cmdsalir"), QStringLiteral("&Salir"), QStringLiteral("Salir de la pantalla"),
        [this] { close(); });
  return fila;
}

QHBoxLayout* VentanaListado::FilaPantalla(std::function<void(bool)> listar, const QString& ayudaPantalla,
                                          const QString& ayudaImpresora, const QString& ayudaSalir,
                                          const QString& nombreImpresora, const QString& nombreSalir,
                                          const QString& nombrePantalla) {
  auto* fila = new QHBoxLayout;
  Boton(fila, nombrePantalla, QStringLiteral("&Pantalla"), ayudaPantalla, [listar] { listar(true); });
  Boton(fila, nombreImpresora, QStringLiteral("&Impresora"), ayudaImpresora, [listar] { listar(false); });
  Boton(fila, nombreSalir, QStringLiteral("&Salir"), ayudaSalir, [this] { close(); });
  return fila;
}

}  // namespace listados
