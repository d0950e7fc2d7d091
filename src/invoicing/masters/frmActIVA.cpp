#include "invoicing/masters/frmActIVA.h"
#include "foundation/TorRCom.h"

#include "foundation/Estado.h"
#include "foundation/ModSQL.h"
#include "invoicing/tools/ModPdf.h"
#include "startup/Conexiones.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/pickers/Elegir.h"
#include "ui/dialogs/TurnoEventos.h"

#include <QApplication>
#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ActIva {

namespace {
struct Par {
  const char* viejo;
  double nuevo;
};
constexpr Par kIva[] = {{"18", 21}, {"8", 10}};
constexpr Par kIgic[] = {{"13,5", 15}, {"13", 13.5}, {"9", 9.5}, {"7", 6.5}, {"6,5", 7}, {"5", 7}, {"2", 3}};
}  // namespace

QStringList TiposIva(bool igic) {
  QStringList l;
  if (igic)
    for (const auto& p : kIgic) l << p.viejo;
  else
    for (const auto& p : kIva) l << p.viejo;
  return l;
}

bool Sucesor(const QString& viejo, bool igic, double& nuevo) {
  auto busca = [&](const auto& tabla) {
    for (const auto& p : tabla)
      if (viejo == p.viejo) return nuevo = p.nuevo, true;
    return false;
  };
  return igic ? busca(kIgic) : busca(kIva);
}

double Recargo(double t) {
  if (t == 21) return 5.2;
  if (t == 16 || t == 18) return 4;
  if (t == 10) return 1.4;
  if (t == 7 || t == 8) return 1;
  if (t == 4) return 0.5;
  return 0;
}

QString Numero(double x) { return QString::number(x, 'g', 15); }

QStringList Sentencias(double viejo, double nuevo, bool conceptos, bool asignados, bool anterior) {
  const QString O = Numero(viejo), N = Numero(nuevo);
  // The previous rate kept, and the rows already changed left alone.
  auto guarda = [anterior](const char* tipo, const char* previo) {
    return anterior ? std::pair<QString, QString>{QStringLiteral(", %1 = %2").arg(previo, tipo),
                                                  QStringLiteral(" AND ISNULL(%1, 0) = 0").arg(previo)}
                    : std::pair<QString, QString>{};
  };
  QStringList s;
  if (conceptos) {
    const auto [c1, w1] = guarda("Con_Iva", "Con_IvaAnt");
    s << "UPDATE Conceptos SET Con_Iva =(Case When Con_iva<0 then -1 else 1 end ) * " + N + c1 +
             " WHERE abs(Con_Iva )= " + O + w1;
    const auto [c2, w2] = guarda("Cexp_Iva", "Cexp_IvaAnt");
    s << "UPDATE Conceexp SET Cexp_Iva =(Case When Cexp_Iva<0 then -1 else 1 end ) * " + N + c2 +
             " WHERE abs(Cexp_Iva) = " + O + w2;
  }
  if (asignados) {
    // The client's surcharge flag through a subquery: the one form both
    // engines take for an update that reads another table.
    const auto [c3, w3] = guarda("Lin_Iva", "Lin_IvaAnt");
    s << "UPDATE Lineas SET Lin_cuo = " + ModSQL::RedondeoSql("Lin_bas * " + Numero(nuevo / 100), 6) +
             ", Lin_Iva =" + N +
             ", Lin_Rec = case when (SELECT clientes.cli_rec FROM clientes WHERE clientes.Cli_cod = "
             "Lineas.Cli_cod) <>'S' then 0 else " +
             ModSQL::RedondeoSql("Lin_bas * " + Numero(Recargo(nuevo) / 100), 6) + " END" + c3 +
             " WHERE EXISTS (SELECT 1 FROM clientes WHERE clientes.Cli_cod = Lineas.Cli_cod) "
             "AND abs(Lin_iva) =" + O + w3;
    const auto [c5, w5] = guarda("Car_IVA", "Car_IVAAnt");
    s << "UPDATE CargosCli SET Car_IVA = " + N + c5 + " WHERE Car_Estado ='S' and abs(Car_IVA)=" + O + w5;
  }
  return s;
}

void EjecutaSentencias(db::Connection& c, const QStringList& sentencias) {
  for (const auto& sql : sentencias) {
    try {
      c.execute(sql);
    } catch (const db::Error& e) {
      ModSQL::MuestraErrorSentencia(e, sql);
      throw;
    }
  }
}

void ActualizaTiposEmpresa(db::Connection& c, double viejo, double nuevo, bool conceptos, bool asignados) {
  db::Transaction t(c);
  EjecutaSentencias(c, Sentencias(viejo, nuevo, conceptos, asignados));
  t.commit();
}

std::vector<std::int32_t> ConBaseDatos(const std::vector<std::int32_t>& codigos, const QString& conexionEmpresas) {
  std::vector<std::int32_t> r;
  for (std::int32_t cod : codigos)
    if (ModSQL::EstadoBaseDatosServidor("TnEmp" + QString::number(cod), conexionEmpresas) !=
        ModSQL::EstadoBaseDatos::NoExiste)
      r.push_back(cod);
  return r;
}

Recorrido RecorreEmpresas(const std::vector<std::int32_t>& codigos, const std::function<QString(std::int32_t)>& cadena,
                          const std::function<void(std::int32_t, db::Connection&)>& cambia,
                          const std::function<void(std::int32_t)>& progreso,
                          const std::function<void(std::int32_t, const std::function<void()>&)>& envuelve) {
  Recorrido r;
  for (std::int32_t cod : codigos) {
    if (progreso) progreso(cod);
    const auto unidad = [&] {
      db::Connection c(cadena(cod));
      db::Transaction t(c);
      cambia(cod, c);
      t.commit();
    };
    try {
      if (envuelve) envuelve(cod, unidad);
      else unidad();
    } catch (const db::Error& e) {
      r.fallida = QString::number(cod);
      r.error = db::UserText(e);
      return r;
    } catch (const std::exception& e) {
      r.fallida = QString::number(cod);
      r.error = QString::fromLocal8Bit(e.what());
      return r;
    }
    r.hechas << QString::number(cod);
  }
  return r;
}

QString MensajeFallo(const Recorrido& r) {
  return "No se ha podido actualizar la empresa " + r.fallida + "; sus datos quedan como estaban. " +
         (r.hechas.isEmpty() ? QString("No se ha actualizado ninguna empresa.")
                             : "Empresas ya actualizadas: " + r.hechas.join(", ") + ".");
}

}  // namespace ActIva

frmActIVA::frmActIVA(QWidget* parent) : QDialog(parent) {
  ModPdf::TeclaAyuda(this);
  setObjectName("frmActIVA");
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* marco = new QGroupBox(" Datos de Cambio ", this);
  auto* g = new QGridLayout(marco);
  const char* etiquetas[2] = {"Empresa Inicial ..", "Empresa Final ..."};
  for (int i = 0; i < 2; ++i) {
    txtcampo[i] = new QLineEdit(marco);
    txtcampo[i]->setObjectName(QString("txtcampo_%1").arg(i));
    txtcampo[i]->setToolTip("Código de la Empresa [ Enter ] -> Elegir");
    txtcampo[i]->setMaxLength(6);
    txtcampo[i]->installEventFilter(this);
    g->addWidget(new QLabel(etiquetas[i], marco), i, 0);
    g->addWidget(txtcampo[i], i, 1);
  }
  CmbIva = new QComboBox(marco);
  CmbIva->setObjectName("CmbIva");
  CmbIva->setToolTip("Porcentaje de iva a actualizar");
  lblIva = new QLabel(marco);
  lblIva->setObjectName("lblIva");
  g->addWidget(new QLabel("% a cambiar ........", marco), 2, 0);
  g->addWidget(CmbIva, 2, 1);
  g->addWidget(new QLabel("por", marco), 2, 2);
  g->addWidget(lblIva, 2, 3);
  ChkConce = new QCheckBox("Conceptos", marco);
  ChkConce->setObjectName("ChkConce");
  chkConAsig = new QCheckBox("Conceptos Asignados", marco);
  chkConAsig->setObjectName("chkConAsig");
  g->addWidget(ChkConce, 3, 0);
  g->addWidget(chkConAsig, 3, 1, 1, 3);

  Cmdcamb = new QPushButton("&Cambiar", this);
  Cmdcamb->setObjectName("Cmdcamb");
  Cmdsalir = new QPushButton("&Salir", this);
  Cmdsalir->setObjectName("Cmdsalir");
  Lblmensa = new QLabel(this);
  Lblmensa->setObjectName("Lblmensa");
  auto* botones = new QHBoxLayout;
  botones->addWidget(Lblmensa, 1);
  botones->addWidget(Cmdcamb);
  botones->addWidget(Cmdsalir);
  auto* v = new QVBoxLayout(this);
  v->addWidget(marco);
  v->addLayout(botones);

  connect(Cmdcamb, &QPushButton::clicked, this, [this] { Cmdcamb_Click(); });
  connect(Cmdsalir, &QPushButton::clicked, this, &QDialog::reject);
  connect(CmbIva, &QComboBox::currentTextChanged, this, [this](const QString& t) {
    double n = 0;
    if (ActIva::Sucesor(t, IGIC, n)) {
      lblIva->setText(QString::number(n, 'g', 15).replace('.', ','));
      nuevoIva_ = n;
    }
  });
  Mutilidades::AlFondoAlDesactivar(this);
}

void frmActIVA::showEvent(QShowEvent* e) {
  if (!cargado_) {
    cargado_ = true;
    setWindowTitle(QString("Cambio porcentaje ") + (IGIC ? "IGIC " : "IVA "));
    CargaTiposIva();
    if (DesdeEmpresa) {
      for (auto* t : txtcampo) {
        t->setText(QString::number(MMain::CodEmpresa));
        t->setReadOnly(true);
      }
    }
  }
  QDialog::showEvent(e);
}

void frmActIVA::CargaTiposIva() {
  CmbIva->clear();
  CmbIva->addItems(ActIva::TiposIva(IGIC));
  CmbIva->setCurrentIndex(0);
}

void frmActIVA::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool frmActIVA::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    for (auto* t : txtcampo) {
      if (o != t || t->isReadOnly() || (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)) continue;
      bool numero = false;
      const long long v = t->text().trimmed().toLongLong(&numero);
      if (!numero || v == 0) Elegir::ElegirEmpresa(t, false, true, false);
      if (t->text().trimmed().isEmpty()) return true;  // stays in the field
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

bool frmActIVA::ValidaDatos() {
  auto rechaza = [&](const QString& texto, QWidget* foco) {
    seam::message(texto, 64, MMain::TituloAplicacion);
    foco->setFocus();
    return false;
  };
  auto vacio = [](QLineEdit* t) {
    const QString s = t->text().trimmed();
    return s.isEmpty() || s == "0";
  };
  auto numero = [](QLineEdit* t) {
    bool ok = false;
    t->text().trimmed().toInt(&ok);
    return ok;
  };
  if (vacio(txtcampo[0])) return rechaza("Debe seleccionar la empresa inicial.", txtcampo[0]);
  if (vacio(txtcampo[1])) return rechaza("Debe seleccionar la empresa final.", txtcampo[1]);
  if (!numero(txtcampo[0])) return rechaza("El código de la empresa inicial no es válido.", txtcampo[0]);
  if (!numero(txtcampo[1])) return rechaza("El código de la empresa final no es válido.", txtcampo[1]);
  if (CmbIva->currentIndex() < 0) return rechaza("Debe seleccionar el tipo de IVA inicial.", CmbIva);
  if (!ChkConce->isChecked() && !chkConAsig->isChecked())
    return rechaza("Debe seleccionar los ficheros que desea actualizar.", ChkConce);
  return true;
}

QString frmActIVA::CadenaConexionEmpresa(std::int32_t codigo) {
  return MMain::CadenaConexionEmpresa(codigo, MMain::NomServidor);
}

void frmActIVA::ActualizaEmpresas() {
  const int desde = txtcampo[0]->text().trimmed().toInt();
  const int hasta = txtcampo[1]->text().trimmed().toInt();
  double viejo = TorRCom::LeeImporte(CmbIva->currentText()).value_or(0.0);
  double nuevo = nuevoIva_;
  db::RecordsetPtr rs;
  rs = db::pooled(MMain::ConexionEmpresas)
           .query(QString("SELECT Emp_cod FROM Empresas WHERE Emp_cod >= ? AND Emp_cod <= ? AND Emp_Igic ") +
                      (IGIC ? "= 'S'" : "<> 'S'") + " ORDER BY Emp_cod",
                  {desde, hasta});
  if (rs->eof()) {
    const char* texto = DesdeEmpresa ? (IGIC ? "La empresa no está sujeta a IGIC." : "La empresa está sujeta a IGIC.")
                                     : (IGIC ? "No existen empresas sujetas a IGIC."
                                             : "Las empresas del rango seleccionado, no se pueden actualizar.");
    ModMsgBox::MuestraMensaje(texto, 64);
    return;
  }
  std::vector<std::int32_t> codigos;
  for (; !rs->eof(); rs->moveNext()) codigos.push_back(rs->value(0).toInt());
  ModSQL::CierraRs(rs);
  const bool conceptos = ChkConce->isChecked(), asignados = chkConAsig->isChecked();
  const ActIva::Recorrido r = ActIva::RecorreEmpresas(
      ActIva::ConBaseDatos(codigos, MMain::ConexionEmpresas), [](std::int32_t cod) { return CadenaConexionEmpresa(cod); },
      [&](std::int32_t, db::Connection& c) {
        ActIva::EjecutaSentencias(c, ActIva::Sentencias(viejo, nuevo, conceptos, asignados));
      },
      [this](std::int32_t cod) {
        Lblmensa->setText("Actualizando Empresa: " + QString::number(cod));
        ui::TurnoEventos();
      });
  if (!r.fallida.isEmpty()) {
    ModMsgBox::MuestraMensaje(ActIva::MensajeFallo(r), 16);
    return;
  }
  ModMsgBox::MuestraMensaje("Porcentajes de IVA actualizados correctamente.", 64);
}

void frmActIVA::Cmdcamb_Click() {
  if (!ValidaDatos()) return;
  ActualizaEmpresas();
  txtcampo[0]->setFocus();
}
