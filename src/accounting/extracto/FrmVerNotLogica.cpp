#include "accounting/extracto/FrmVerNotLogica.h"

#include "accounting/extracto/ModExtracto.h"
#include "foundation/Estado.h"
#include "output/MICrystal.h"
#include "reports/Report.h"
#include "seam/MessageSeam.h"

namespace {
constexpr int kInformacion = 64;
constexpr int kCritico = 16;
constexpr int kSiNoPregunta = 4 + 32;
}  // namespace

QString FrmVerNotLogica::Empresa() { return QString::number(MMain::EmpresaConta); }

QString FrmVerNotLogica::Aplicacion() {
  return MMain::AplicacionConta.isEmpty() ? QStringLiteral("C") : MMain::AplicacionConta;
}

QString FrmVerNotLogica::Titulo() const {
  return !Cta.isEmpty() ? QStringLiteral("Notas de la Cuenta ") + Cta + QStringLiteral(" - ") + NomCta
                        : QStringLiteral("Notas del apunte ");
}

void FrmVerNotLogica::CargaNota() {
  NotaNueva = ModExtracto::LeeNotas(Empresa(), Cta, Texto, Apte, Aplicacion(), Ejer);
  TextoCargado = Texto;
}

bool FrmVerNotLogica::GuardaNota() {
  if (!Cambiada()) return true;
  if (!NotaNueva) {
    // A stored note: only written when nobody changed it since it was shown.
    const db::RecordSave r =
        ModExtracto::GuardaNotaMostrada(Empresa(), Cta, TextoCargado, Texto, Apte, Aplicacion(), Ejer);
    if (r.outcome == db::RecordSave::Conflict) {
      seam::message(db::textoModificadoPorOtro(QStringLiteral("El texto de la nota"), {Titulo().trimmed()}), kCritico,
                    MMain::TituloAplicacion);
      return false;
    }
    if (r.outcome != db::RecordSave::Missing) {
      TextoCargado = Texto;
      return true;
    }
  } else if (ModExtracto::GrabaNotas(Empresa(), Cta, Texto, true, Apte, Aplicacion(), Ejer) != 0) {
    NotaNueva = false;
    TextoCargado = Texto;
    return true;
  }
  NotaNueva = true;
  seam::message(QStringLiteral("Las notas se han borrado desde otra ventana. Vuelva a guardar para grabar este texto."),
                kInformacion, MMain::TituloAplicacion);
  return false;
}

bool FrmVerNotLogica::BorraNota() {
  if (!ModExtracto::BorraNotas(Empresa(), Cta, Apte, false, Aplicacion(), Ejer)) return false;
  CargaNota();
  return true;
}

void FrmVerNotLogica::OfreceGuardar() {
  if (!Cambiada()) return;
  if (seam::message(QStringLiteral("¿Desea Guardar los Cambios de las notas?"), kSiNoPregunta,
                    MMain::TituloAplicacion) == seam::Yes)
    GuardaNota();
}

std::unique_ptr<reports::Report> FrmVerNotLogica::Impresion() const {
  const QString fichero = MICrystal::FicheroDefinicion(QStringLiteral("VerNotas.rpt"));
  if (fichero.isEmpty()) throw reports::ReportError(QStringLiteral("No se encuentra el informe VerNotas.rpt"));
  auto r = std::make_unique<reports::Report>(reports::Definition::load(fichero));
  r->definition().setFormula(QStringLiteral("Empresa"), QString::number(MMain::CodEmpresa) + ' ' + MMain::NomEmpresa30);
  r->definition().setFormula(QStringLiteral("Titulo"), Titulo());
  r->definition().setFormula(QStringLiteral("Notas"), Texto);
  // One row carries the report header; the page holds only formulas.
  r->setRows(*db::pooled(MMain::ConexionComun).query(QStringLiteral("SELECT 1 AS Uno")));
  return r;
}
