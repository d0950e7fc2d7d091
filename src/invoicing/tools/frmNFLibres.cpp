// Free numbers window: see frmNFLibres.h.

#include "invoicing/tools/frmNFLibres.h"

#include "collections/FrmLista.h"
#include "invoicing/tools/ModPdf.h"
#include "invoicing/tools/frmNFLibresLogica.h"
#include "ui/controls/TnControl.h"
#include "ui/dialogs/AlFondo.h"
#include "ui/dialogs/Comun05.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/dialogs/UtilidadesVentana.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMap>

frmNFLibres::frmNFLibres(const QString& tipo, QWidget* parent) : QDialog(parent), Tipo(tipo) {
  ModPdf::TeclaAyuda(this);
  setObjectName(QStringLiteral("frmNFLibres"));
  setWindowTitle(Tipo == QLatin1String("F") ? QString::fromUtf8("Nº Zerorivu Libres")
                                            : QString::fromUtf8("Nº Expedientes Libres"));
  auto* l = new QHBoxLayout(this);
  auto* calcular = new TnControl::TnBoton(this);
  calcular->setObjectName(QStringLiteral("CmdCalcular"));
  calcular->setText(QStringLiteral("&Calcular"));
  calcular->setToolTip(QStringLiteral("Comenzar el listado"));
  auto* salir = new TnControl::TnBoton(this);
  salir->setObjectName(QStringLiteral("Cmdsalir"));
  salir->setText(QStringLiteral("&Salir"));
  salir->setToolTip(QStringLiteral("Salir de la pantalla"));
  l->addWidget(calcular);
  l->addWidget(salir);
  connect(calcular, &QPushButton::clicked, this, &frmNFLibres::Calcular);
  connect(salir, &QPushButton::clicked, this, &QDialog::close);
  Comun05::PintaFormulario(this, QStringLiteral("Z"));
  Mutilidades::AlFondoAlDesactivar(this, [this] { return Desactiva; });
}

void frmNFLibres::Abre(const QString& tipo) {
  // One window for the invoices and one for the case files.
  static QMap<QString, QPointer<frmNFLibres>> abiertas;
  QPointer<frmNFLibres>& f = abiertas[tipo];
  if (!f) {
    f = new frmNFLibres(tipo);
    f->setAttribute(Qt::WA_DeleteOnClose);
  }
  Mutilidades::TraeAlFrente(f);
}

void frmNFLibres::Calcular() {
  const bool dudereas = Tipo == QLatin1String("F");
  const QStringList lineas =
      dudereas ? NFLibres::ListadoDudereas(QDate::currentDate()) : NFLibres::ListadoExpedientes(QDate::currentDate());
  if (lineas.isEmpty()) {
    // The file of an earlier listing does not stay behind: it holds the header.
    NFLibres::Graba(NFLibres::Cabecera(dudereas, QDate::currentDate()));
    ModMsgBox::MuestraMensaje(dudereas ? QString::fromUtf8("No existen números libres en la dudereación.")
                                       : QString::fromUtf8("No existen números libres en expedientes."),
                              64);
    return;
  }
  NFLibres::Graba(lineas);
  ModMsgBox::MuestraMensaje(dudereas ? QString::fromUtf8("Pulse aceptar para ver los números de zerorivu libres.")
                                     : QString::fromUtf8("Pulse aceptar para ver los números de Expedientes libres."),
                            64);
  FrmLista v(this);
  v.CargaFichero(NFLibres::RutaFichero());
  v.PonTamanoFuente(11);
  v.cmdImp()->setVisible(true);
  v.setTag(NFLibres::RutaFichero());
  v.exec();
}

void frmNFLibres::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QDialog::keyReleaseEvent(e);
}
