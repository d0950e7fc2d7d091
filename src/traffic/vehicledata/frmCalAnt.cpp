#include "traffic/vehicledata/frmCalAnt.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "foundation/TorRCom.h"
#include "invoicing/tools/ModPdf.h"
#include "output/MICrystal.h"
#include "seam/MessageSeam.h"
#include "ui/controls/TnControl.h"
#include "ui/controls/TnTool.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/TnGrid.h"
#include "ui/pickers/ElegirCodigos.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QDateTime aFecha(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// A date of the work table or of a vehicle; invalid when it is empty.
QDate fechaDe(const QVariant& v) {
  const QDateTime f = TorRCom::FechaNoNula(v);
  return f.isValid() && f.date().year() > 1900 ? f.date() : QDate();
}

}  // namespace

frmCalAntLogica::frmCalAntLogica(db::Connection& conexion)
    : puesto(MMain::NomEquipoLimpio), hoy([] { return QDate::currentDate(); }), c_(conexion) {}

void frmCalAntLogica::InicializaVentana() {
  if (c_.tableExists(Tabla())) {
    c_.execute("DELETE FROM TblCalAnt WHERE Usu = ?", {puesto});
  } else {
    c_.execute(
        "CREATE TABLE TblCalAnt (Usu NVARCHAR(30), Cliente Int, NLin int, Matricula NVARCHAR(10), "
        "NumAuto NVARCHAR(20), ClaseAmbito NVARCHAR(20), Fecha smalldatetime)");
  }
}

void frmCalAntLogica::CargaFlota(int cliente) {
  db::Transaction t(c_);
  c_.execute("DELETE FROM TblCalAnt WHERE Usu = ?", {puesto});
  const QString clase = db::concat({"COALESCE(VTar_Clase, '')", "'  '", "COALESCE(VTar_Ambito, '')"});
  auto rs = c_.query(
      "SELECT Ges_Tipo, Ref_cod, VTar_Numero, " + clase +
          " AS ClaseAmbito, Ref_mat, Ref_fcom, MAX(Exp_FPres) AS UltPres "
          "FROM ((Expedien INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod) "
          "INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod) "
          "INNER JOIN VehTarj ON Referen.Ref_cod = VehTarj.VTar_cod "
          "WHERE Expedien.Exp_cli = ? AND Gestiones.Ges_Tipo IN (6, 10, 7, 8, 11) "
          "GROUP BY Ges_Tipo, Ref_cod, VTar_Numero, " + clase + ", Ref_mat, Ref_fcom "
          "ORDER BY Ges_Tipo DESC, Ref_cod",
      {cliente});
  int contador = 1;
  for (; !rs->eof(); rs->moveNext()) {
    const QString matricula = TorRCom::TextoNoNulo(rs->value("Ref_cod")).trimmed();
    QDate referencia = fechaDe(rs->value("Ref_fcom"));
    if (!referencia.isValid()) referencia = fechaDe(rs->value("Ref_mat"));
    QDate ultima = fechaDe(rs->value("UltPres"));
    if (!ultima.isValid()) ultima = QDate(1900, 1, 1);
    const db::Params p{matricula, aFecha(ultima)};
    if (c_.query("SELECT COUNT(*) FROM DocTrans WHERE Trans_Ref = ? AND Trans_Fecha > ?", p)->value(0).toInt() > 0)
      continue;
    if (c_.query("SELECT COUNT(*) FROM DocBaja WHERE Baja_Ref = ? AND Baja_Fecha > ?", p)->value(0).toInt() > 0)
      continue;
    if (c_.query("SELECT COUNT(*) FROM TblCalAnt WHERE Usu = ? AND Matricula = ?", {puesto, matricula})
            ->value(0)
            .toInt() > 0)
      continue;
    c_.execute(
        "INSERT INTO TblCalAnt (Usu, Cliente, NLin, Matricula, NumAuto, ClaseAmbito, Fecha) VALUES (?,?,?,?,?,?,?)",
        {puesto, cliente, contador, matricula.left(10),
         TorRCom::TextoNoNulo(rs->value("VTar_Numero")).trimmed().left(20),
         TorRCom::TextoNoNulo(rs->value("ClaseAmbito")).left(20),
         referencia.isValid() ? QVariant(aFecha(referencia)) : QVariant()});
    ++contador;
  }
  for (const Linea& l : Flota(cliente))
    if (TieneBaja(l.matricula, cliente))
      c_.execute("DELETE FROM TblCalAnt WHERE Usu = ? AND Matricula = ?", {puesto, l.matricula});
  t.commit();
}

bool frmCalAntLogica::TieneBaja(const QString& matricula, int cliente) {
  auto rs = c_.query(
      "SELECT Ges_Tipo FROM Expedien INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod "
      "WHERE Expedien.Exp_cli = ? AND Expedien.Exp_ref = ? AND Gestiones.Ges_Tipo IN (1, 4) "
      "ORDER BY Expedien.Exp_ini, Expedien.Exp_num",
      {cliente, matricula});
  bool baja = false;
  for (; !rs->eof(); rs->moveNext())
    if (rs->value(0).toInt() == 4) baja = true;
  return baja;
}

std::vector<frmCalAntLogica::Linea> frmCalAntLogica::Flota(int cliente) {
  std::vector<Linea> r;
  auto rs = c_.query(
      "SELECT NLin, Matricula, NumAuto, ClaseAmbito, Fecha FROM TblCalAnt WHERE Usu = ? AND Cliente = ? ORDER BY NLin",
      {puesto, cliente});
  for (; !rs->eof(); rs->moveNext())
    r.push_back({rs->value(0).toInt(), TorRCom::TextoNoNulo(rs->value(1)).trimmed(),
                 TorRCom::TextoNoNulo(rs->value(2)).trimmed(), TorRCom::TextoNoNulo(rs->value(3)),
                 fechaDe(rs->value(4))});
  return r;
}

QString frmCalAntLogica::AntiguedadMedia(int cliente) {
  const QDate d = hoy();
  long long total = 0, cuenta = 0;
  for (const Linea& l : Flota(cliente)) {
    if (!l.fecha.isValid()) continue;
    total += l.fecha.daysTo(d);
    ++cuenta;
  }
  return TextoAntiguedad(total, cuenta);
}

QString frmCalAntLogica::TextoAntiguedad(long long totalDias, long long cuenta) {
  if (totalDias <= 0 || cuenta <= 0) return {};
  // The average in whole days, halves to the even day.
  long long media = totalDias / cuenta;
  const long long resto = totalDias % cuenta;
  if (2 * resto > cuenta || (2 * resto == cuenta && media % 2 != 0)) ++media;
  const long long anos = media / 365;
  const long long dias = media - anos * 365;
  const long long meses = dias / 30;
  return QString::number(anos) + QString::fromUtf8(" Año/s ") + QString::number(meses) + " Mes/es y " +
         QString::number(dias - meses * 30) + " Dia/s ";
}

int frmCalAntLogica::Grabar(int cliente, bool anadir, const Linea& l) {
  db::Transaction t(c_);
  int nlin = l.nlin;
  const QVariant fecha = l.fecha.isValid() ? QVariant(aFecha(l.fecha)) : QVariant();
  if (anadir) {
    nlin = ModSQL::SiguienteCodigo(c_, Tabla(), "NLin",
                                   "Usu = " + db::quote(puesto) + " AND Cliente = " + QString::number(cliente))
               .toInt();
    c_.execute(
        "INSERT INTO TblCalAnt (Usu, Cliente, NLin, Matricula, NumAuto, ClaseAmbito, Fecha) VALUES (?,?,?,?,?,?,?)",
        {puesto, cliente, nlin, l.matricula, l.numAuto, l.claseAmbito, fecha});
  } else {
    c_.execute(
        "UPDATE TblCalAnt SET Matricula = ?, NumAuto = ?, ClaseAmbito = ?, Fecha = ? "
        "WHERE Usu = ? AND NLin = ? AND Cliente = ?",
        {l.matricula, l.numAuto, l.claseAmbito, fecha, puesto, nlin, cliente});
  }
  t.commit();
  return nlin;
}

void frmCalAntLogica::Borra(int cliente, int nlin) {
  c_.execute("DELETE FROM TblCalAnt WHERE Usu = ? AND NLin = ? AND Cliente = ?", {puesto, nlin, cliente});
}

// ---- the window ------------------------------------------------------------------------

frmCalAnt::frmCalAnt(QWidget* parent) : QDialog(parent), logica_(MMain::ConexionBDEmpresa()) {
  setObjectName("frmCalAnt");
  setWindowTitle(QString::fromUtf8("Cálculo antigüedad media de la flota de empresa."));
  auto* v = new QVBoxLayout(this);
  TnTool1 = new TnTool(this);
  TnTool1->setObjectName("TnTool1");
  TnTool1->setVisibleFil(false);
  TnTool1->setVisibleAnt(false);
  TnTool1->setVisibleSig(false);
  TnTool1->setVisibleImp(true);
  TnTool1->setVisibleBot1(true);
  TnTool1->setVisibleBot2(false);
  TnTool1->setVisibleBot3(false);
  TnTool1->setBot1Caption("Cargar");
  TnTool1->setBot1Tool(QString::fromUtf8("Cargar datos vehículo."));
  v->addWidget(TnTool1);
  auto* cab = new QLabel(QString::fromUtf8("Cálculo de la antigüedad media de la flota de la empresa"), this);
  cab->setObjectName("Lblcabe");
  cab->setStyleSheet("font-weight: bold;");
  v->addWidget(cab);
  auto* cab1 = new QLabel(QString::fromUtf8("Antigüedad media de flota"), this);
  cab1->setObjectName("Lblcabe1");
  v->addWidget(cab1);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel("Cliente:", this), 0, 0);
  Txtclien = new TnControl::txtLetras(this);
  Txtclien->setObjectName("Txtclien");
  Txtclien->setMaxLength(10);
  Txtclien->setToolTip(QString::fromUtf8(
      "Código del Cliente   ¦  [Enter]-> Elegir    ¦   [Carácteres inicio ]-> Selección Específica   ¦  [F1] Ayuda."));
  Txtclien->installEventFilter(this);
  g->addWidget(Txtclien, 0, 1);
  txtNomCli = new TnControl::txtLetras(this);
  txtNomCli->setObjectName("txtNomCli");
  txtNomCli->setMaxLength(50);
  txtNomCli->setReadOnly(true);
  txtNomCli->setFocusPolicy(Qt::NoFocus);
  g->addWidget(txtNomCli, 0, 2);
  v->addLayout(g);
  v->addWidget(new QLabel(QString::fromUtf8("    Relación de vehículos."), this));
  GVeh = new ui::grid::TnGrid(this);
  GVeh->setObjectName("GVeh");
  GVeh->setConexion(&MMain::ConexionBDEmpresa());
  GVeh->setColumnas({{"Matricula", QString::fromUtf8("Matrícula"), 90},
                     {"NumAuto", QString::fromUtf8("Número Autorización"), 130},
                     {"ClaseAmbito", "Clase e Ambito", 160},
                     {"Fecha", "Fecha", 90}});
  v->addWidget(GVeh, 1);
  fradat = new QFrame(this);
  fradat->setObjectName("fradat");
  fradat->setFrameShape(QFrame::StyledPanel);
  auto* fg = new QGridLayout(fradat);
  const int largos[3] = {10, 20, 20};
  const char* nombres[3] = {"Matrícula", "Número Autorización", "Clase e Ambito"};
  for (int i = 0; i < 3; ++i) {
    txtDV[i] = new TnControl::txtLetras(fradat);
    txtDV[i]->setObjectName(QString("txtDV_%1").arg(i));
    txtDV[i]->setMaxLength(largos[i]);
    fg->addWidget(new QLabel(QString::fromUtf8(nombres[i]), fradat), 0, i);
    fg->addWidget(txtDV[i], 1, i);
  }
  txtDV[1]->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), txtDV[1]));
  TxtFecha = new TnControl::txtFec(fradat);
  TxtFecha->setObjectName("TxtFecha");
  TxtFecha->installEventFilter(this);
  fg->addWidget(new QLabel("Fecha", fradat), 0, 3);
  fg->addWidget(TxtFecha, 1, 3);
  fradat->hide();
  v->addWidget(fradat);
  auto* h = new QHBoxLayout;
  h->addWidget(new QLabel(QString::fromUtf8("Antigüedad Media:"), this));
  lblAntMed = new QLabel(this);
  lblAntMed->setObjectName("lblAntMed");
  lblAntMed->setStyleSheet("font: bold;");
  h->addWidget(lblAntMed, 1);
  v->addLayout(h);
  resize(640, 460);

  connect(TnTool1, &TnTool::BotAna, this, [this] { ModoEdicion("A"); });
  connect(TnTool1, &TnTool::BotMod, this, [this] { ModoEdicion("M"); });
  connect(TnTool1, &TnTool::BotBor, this, &frmCalAnt::BorraLinea);
  connect(TnTool1, &TnTool::BotGra, this, &frmCalAnt::Grabar);
  connect(TnTool1, &TnTool::BotImp, this, &frmCalAnt::Imprimir);
  connect(TnTool1, &TnTool::BotBot1, this, &frmCalAnt::Cargar);
  connect(TnTool1, &TnTool::BotSal, this, &frmCalAnt::Salir);
  connect(GVeh, &ui::grid::TnGrid::DobleClick, this, [this] {
    if (TnTool1->Modificar()) ModoEdicion("M");
  });
  connect(GVeh, &ui::grid::TnGrid::TeclaEnter, this, [this] {
    if (TnTool1->Modificar()) ModoEdicion("M");
  });
  connect(GVeh, &ui::grid::TnGrid::KeyDown, this, [this](int& k, int) {
    if (k == Qt::Key_Insert && TnTool1->Anadir()) {
      k = 0;
      ModoEdicion("A");
    } else if (k == Qt::Key_Delete && TnTool1->Borrar()) {
      k = 0;
      BorraLinea();
    }
  });
  Comun05::PintaFormulario(this, QStringLiteral("G"));
  InicializaVentana();
}

frmCalAnt::~frmCalAnt() = default;

int frmCalAnt::Cliente() const { return Txtclien->text().trimmed().toInt(); }

void frmCalAnt::InicializaVentana() {
  try {
    logica_.InicializaVentana();
  } catch (const db::Error& e) {
    ModSQL::MuestraErrorSentencia(e, e.statement());
  }
  MuestraFlota(0);
  TnTool1->HabiManual(false, false, false, false, false, false, false, false, false, false, false, true);
  Txtclien->setEnabled(true);
  Txtclien->clear();
  txtNomCli->clear();
  lblAntMed->clear();
  if (Txtclien->isVisible()) Txtclien->setFocus();
}

void frmCalAnt::EligeCliente() {
  const QString texto = Txtclien->text().trimmed();
  bool numero = false;
  texto.toLongLong(&numero);
  QString codigo;
  if (numero && texto.size() > 6) {
    ModMsgBox::MuestraMensaje(QString::fromUtf8("El código de cliente no puede ser mayor de 6 dígitos"), 16);
  } else {
    QString t = texto;
    codigo = ComunF::EligeCliente(t, Txtclien, false, {}, {}, false, {});
  }
  if (codigo.isEmpty() || codigo == "-1") {
    Txtclien->clear();
    Txtclien->setFocus();
    return;
  }
  txtNomCli->setText(Txtclien->Tag());
  Txtclien->setText(codigo);
  Txtclien->setEnabled(false);
  try {
    logica_.CargaFlota(codigo.toInt());
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
  }
  MuestraFlota(codigo.toInt());
}

void frmCalAnt::MuestraFlota(int cliente) {
  GVeh->setParametros({logica_.puesto, cliente});
  try {
    GVeh->Abrir(
        "SELECT NLin, Matricula, NumAuto, ClaseAmbito, Fecha FROM TblCalAnt WHERE Usu = ? AND Cliente = ? "
        "ORDER BY NLin");
    lblAntMed->setText(logica_.AntiguedadMedia(cliente));
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
  }
  TnTool1->Habilita(true, GVeh->filas() == 0);
  TnTool1->HabiAux(TnTool1->Borrar(), 1);
}

void frmCalAnt::ModoEdicion(const QString& m) {
  auto ajusta = [this] {
    TnTool1->HabiManual(TnTool1->Anadir(), TnTool1->Modificar(), TnTool1->Borrar(), false, false, false, false,
                        TnTool1->Borrar(), false, false, TnTool1->Grabar(), true);
  };
  if (m == "A" || m == "M") {
    if (m == "M" && GVeh->Row() < 0) return;
    modo = m;
    fradat->show();
    TnTool1->Habilita(false, false);
    ajusta();
    GVeh->setEnabled(false);
    if (m == "A") {
      for (auto* t : txtDV) t->clear();
      TxtFecha->clear();
    } else {
      txtDV[0]->setText(GVeh->valor("Matricula").toString().trimmed());
      txtDV[1]->setText(GVeh->valor("NumAuto").toString().trimmed());
      txtDV[2]->setText(GVeh->valor("ClaseAmbito").toString());
      TxtFecha->setValue(fechaDe(GVeh->valor("Fecha")));
    }
    txtDV[0]->setFocus();
    return;
  }
  modo = "B";
  fradat->hide();
  TnTool1->Habilita(true, GVeh->filas() == 0);
  ajusta();
  GVeh->setEnabled(true);
  GVeh->setFocus();
}

void frmCalAnt::Grabar() {
  if (modo == "B") return;
  frmCalAntLogica::Linea l;
  l.nlin = modo == "M" ? GVeh->valor("NLin").toInt() : 0;
  l.matricula = txtDV[0]->text().trimmed();
  l.numAuto = txtDV[1]->text().trimmed();
  l.claseAmbito = txtDV[2]->text();
  l.fecha = TnControl::txtFec::leeFecha(TxtFecha->text());
  int nlin = l.nlin;
  try {
    nlin = logica_.Grabar(Cliente(), modo == "A", l);
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
  }
  MuestraFlota(Cliente());
  for (int i = 0; i < GVeh->filas(); ++i) {
    GVeh->setRow(i);
    if (GVeh->valor("NLin").toInt() == nlin) break;
  }
  ModoEdicion("B");
}

void frmCalAnt::BorraLinea() {
  if (GVeh->Row() < 0 || GVeh->filas() == 0) return;
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("Desea Borrar la Mátricula seleccionada"), 4 + 64) != seam::Yes)
    return;
  try {
    logica_.Borra(Cliente(), GVeh->valor("NLin").toInt());
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
  }
  MuestraFlota(Cliente());
  GVeh->setFocus();
}

void frmCalAnt::Cargar() {
  if (ModMsgBox::MuestraMensaje(QString::fromUtf8("¿Desea cargar los vehículos del cliente nuevamente?"), 4 + 64) !=
      seam::Yes)
    return;
  try {
    logica_.CargaFlota(Cliente());
  } catch (const db::Error& e) {
    ModMsgBox::MuestraMensaje(db::UserText(e), 16);
  }
  MuestraFlota(Cliente());
}

void frmCalAnt::Imprimir() {
  QPrinter impresora(QPrinter::HighResolution);
  const bool imprimir = MICrystal::Ganchos().DialogoImpresion ? MICrystal::Ganchos().DialogoImpresion(impresora, this)
                                                              : QPrintDialog(&impresora, this).exec() == QDialog::Accepted;
  if (!imprimir) return;
  QPainter p(&impresora);
  const QRect pagina = p.viewport();
  const double escala = std::min(double(pagina.width()) / width(), double(pagina.height()) / height());
  p.scale(escala, escala);
  render(&p);
}

void frmCalAnt::Salir() {
  if (modo != "B") {
    ModoEdicion("B");
  } else if (!Txtclien->text().trimmed().isEmpty()) {
    InicializaVentana();
  } else {
    QDialog::reject();
  }
}

bool frmCalAnt::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == Txtclien && enter) {
      EligeCliente();
      return true;
    }
    if (o == TxtFecha && enter) {
      Grabar();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void frmCalAnt::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    ModPdf::AyudaFormulario(this);
    return;
  }
  if (e->key() == Qt::Key_PageDown && TnTool1->Grabar()) {
    Grabar();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    Salir();
    return;
  }
  QDialog::keyPressEvent(e);
}

void frmCalAnt::Abre() {
  frmCalAnt f;
  f.exec();
}
