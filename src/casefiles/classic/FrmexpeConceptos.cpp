// Frmexpe's default concepts: the button cmdCargar beside the lines.

#include "casefiles/classic/Frmexpe.h"

#include <QPushButton>
#include <QTabWidget>

namespace casefiles {

void Frmexpe::construyeConceptos() {
  cmdCargar = new QPushButton(QStringLiteral("Cargar Conceptos"), Fichas);
  cmdCargar->setObjectName(QStringLiteral("cmdCargar"));
  cmdCargar->setAutoDefault(false);
  cmdCargar->setFocusPolicy(Qt::TabFocus);
  Fichas->setCornerWidget(cmdCargar, Qt::TopRightCorner);
  cmdCargar->hide();
  connect(cmdCargar, &QPushButton::clicked, this, [this] { editor_->cmdCargar_Click(); });
}

void Frmexpe::muestraConceptos(const PantallaExpediente& p) { cmdCargar->setVisible(p.cmdCargarVisible); }

}  // namespace casefiles
