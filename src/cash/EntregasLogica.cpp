#include "cash/EntregasLogica.h"

#include "foundation/ComunF.h"
#include "foundation/ComunF12.h"
#include "foundation/Estado.h"
#include "foundation/ModExpe.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <optional>

namespace {
const QString kTitulo = QStringLiteral("Entregas a Cuenta");

std::optional<double> importe(const QString& t) { return TorRCom::LeeImporte(t); }
QString importeTexto(double v) { return QString::number(v, 'f', 2).replace('.', ','); }
QDate fecha(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }
}  // namespace

Entregas::Documento frmEntregasLogica::documento(const QString& kind) const {
  return {kind, Cliente, Codigo, Serie, Ejercicio};
}

QString frmEntregasLogica::SqlLista(db::Params& p) const { return Entregas::SqlLista(documento(Pantalla), p); }

void frmEntregasLogica::CargaEntregas() {
  documentoLeido_ = Entregas::IdentidadDocumento(c_, documento(Origen));
  db::Params p;
  const QString sql = SqlLista(p);
  lista_.clear();
  total_ = 0;
  auto rs = c_.query(sql, p);
  for (; !rs->eof(); rs->moveNext()) {
    const Entregas::Entrega e = Entregas::DeFila(*rs);
    lista_.push_back(e);
    total_ += e.Importe;
  }
  total_ = TorRCom::Redondea(total_, 2);
  setActual(lista_.empty() ? -1 : std::min(std::max(actual_, 0), int(lista_.size()) - 1));
}

QString frmEntregasLogica::Caption() const {
  QString c = QStringLiteral("Entregas a Cuenta ");
  auto rs = c_.query("SELECT " + ComunF::NombreCompletoSql(QStringLiteral("Nombre"), QString()) +
                         " FROM Clientes " + ComunF::JoinDirConSql(QStringLiteral("DirCon"), QStringLiteral("C")) +
                         "WHERE Cli_cod = ?",
                     {Cliente});
  if (!rs->eof()) c += " del cliente: " + TorRCom::TextoNoNulo(rs->value(0)).trimmed();
  return c;
}

void frmEntregasLogica::PrimeraActivacion() {
  if (Origen == "F" && TorRCom::Redondea(TotEntFac, 2) != total_) {
    Discrepancia = true;
    seam::message(QStringLiteral("Revise la duderea y las entregas.\n"
                                 "Hay discrepancia entre las el total de entregas y lo que existe grabado en la duderea."),
                  64, kTitulo);
  }
}

void frmEntregasLogica::setActual(int fila) {
  actual_ = fila;
  modificarActivo = borrarActivo = false;
  if (fila < 0 || fila >= int(lista_.size())) return;
  const auto& e = lista_[fila];
  const bool libre = Entregas::EsLibre(e.Exp, e.Fac);
  modificarActivo = borrarActivo = !(Origen == "C" && !libre);
  contaEditable = e.ET == "T";
}

bool frmEntregasLogica::EstableceModo(Modo m) {
  if (m != Modo::Browse && Origen == "E") {
    QString mensaje;
    if (!Entregas::CompruebaExpediente(c_, Codigo, mensaje)) {
      seam::message(mensaje, 64);
      return false;
    }
  }
  modo_ = m;
  empleadoEditable = MMain::EntregaCuentaACaja;
  if (m == Modo::Browse) return true;
  ctaEditable = MMain::DigitosCuenta != 0;
  if (m == Modo::Anadir) {
    Txtfec = Fecha.isValid() && Fecha != db::emptyDate() ? Fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    TxtImporte.clear();
    txtET.clear();
    txtConta.clear();
    txtCtaCtb.clear();
    Txtage.clear();
    contaEditable = false;
  } else {
    if (actual_ < 0) return false;
    const auto& e = lista_[actual_];
    Txtfec = e.Fecha.toString(QStringLiteral("dd/MM/yyyy"));
    TxtImporte = importeTexto(e.Importe);
    txtET = e.ET;
    txtConta = e.Caja;
    txtCtaCtb = e.CtaCtb;
    Txtage = QString::number(e.CEmp);
    CambiaFormaPago();
  }
  if (!empleadoEditable) Txtage = QStringLiteral("0");
  return true;
}

void frmEntregasLogica::CambiaFormaPago() {
  bool editable = false;
  txtConta = Entregas::AjustaCaja(txtET, txtConta, editable);
  contaEditable = editable;
}

bool frmEntregasLogica::ValidaCampos(int campo, bool todos) {
  if ((campo == 1 || todos) && empleadoEditable) {
    const QString r = EligeEmpleado ? EligeEmpleado(Txtage) : Txtage.trimmed();
    if (r.isEmpty()) {
      Txtage = QStringLiteral("0");
      return false;
    }
    Txtage = r;
  }
  if (MMain::EntregaCuentaACaja && (campo == 2 || todos)) {
    QDate cierre;
    const QDate f = fecha(Txtfec);
    if (f.isValid() && ComunF12::FechaCierreCaja(c_, f, cierre))
      seam::message("Está insertando una entrega a cuenta con fecha " + f.toString(QStringLiteral("dd/MM/yyyy")) +
                        " y hay un cierre de caja con fecha " + cierre.toString(QStringLiteral("dd/MM/yyyy")),
                    64);
  }
  return true;
}

bool frmEntregasLogica::EnterEmpleado() { return ValidaCampos(1, false); }
bool frmEntregasLogica::EnterFecha() { return ValidaCampos(2, false); }

bool frmEntregasLogica::EnterFormaPago(bool& grabado) {
  grabado = false;
  const QString f = txtET.trimmed().toUpper();
  if ((f == "E" || f == "B") && !ctaEditable) {
    txtCtaCtb = QStringLiteral("0");
    grabado = GrabaEntrega();
    return false;
  }
  return true;
}

bool frmEntregasLogica::EnterCaja(bool& grabado) {
  grabado = false;
  if (txtConta.trimmed().toUpper() == "S" || !ctaEditable) {
    txtCtaCtb = QStringLiteral("0");
    grabado = GrabaEntrega();
    return false;
  }
  if (modo_ == Modo::Anadir) txtCtaCtb = QStringLiteral("572.");
  return true;
}

bool frmEntregasLogica::EnterCuenta(bool& grabado) {
  grabado = false;
  QString mensaje;
  txtCtaCtb = ModExpe::ExpandeCuenta(txtCtaCtb.trimmed(), MMain::DigitosCuenta, mensaje);
  if (!mensaje.isEmpty()) {
    seam::message(mensaje, 0);
    return false;
  }
  if (txtCtaCtb.contains('.')) {
    seam::message(QStringLiteral("La Cuenta Contable es incorrecta"), 64);
    return false;
  }
  grabado = GrabaEntrega();
  return false;
}

bool frmEntregasLogica::GrabaEntrega() {
  if (!ValidaCampos(1, true)) return false;
  // The date box takes only dates: a text that is not one is not written.
  if (!fecha(Txtfec).isValid()) {
    seam::message(QStringLiteral("Fecha de la Entrega incorrecta."), 64);
    return false;
  }
  // Nor an amount read otherwise than typed.
  if (!importe(TxtImporte)) {
    seam::message(TorRCom::ImporteIncorrecto(QStringLiteral("Importe"), TxtImporte), 64);
    return false;
  }
  bool escrito = false;
  try {
    Entregas::Entrega e;
    const bool anadiendo = modo_ == Modo::Anadir;
    if (anadiendo) {
      Entregas::EnlacesNuevos(documento(Origen), e);
      e.Cli = Cliente;
      e.Leido = documentoLeido_;
    } else {
      e = lista_.at(actual_);  // the row keeps its links
      // A changed payment belongs to the window's client afterwards (written
      // as a change of this window's: one another workstation made meanwhile
      // to the client refuses it). A window with no client leaves it.
      if (Cliente > 0) e.Cli = Cliente;
    }
    e.Fecha = fecha(Txtfec);
    e.Importe = *importe(TxtImporte);
    e.ET = txtET.trimmed().toUpper();
    e.Caja = txtConta.trimmed().toUpper();
    e.CtaCtb = txtCtaCtb.trimmed().isEmpty() ? QStringLiteral("0") : txtCtaCtb.trimmed();
    e.CEmp = Txtage.trimmed().toInt();
    if (anadiendo) {
      Entregas::Inserta(c_, e);
      escrito = true;
    } else {
      const db::RecordSave r = Entregas::Modifica(c_, e);
      if (r.outcome == db::RecordSave::Missing)
        seam::message(QStringLiteral("La entrega ya no existe: se ha eliminado desde otro puesto."), 16);
      else if (r.outcome == db::RecordSave::Conflict)
        // The fields as the window captions them.
        seam::message(db::textoModificadoPorOtro(
                          "La entrega " + QString::number(e.Lin),
                          db::captionsOf(r.conflicts, {{QStringLiteral("Ent_Cli"), QStringLiteral("Cliente")},
                                                       {QStringLiteral("Ent_Importe"), QStringLiteral("Importe")},
                                                       {QStringLiteral("Ent_Fecha"), QStringLiteral("Fecha")},
                                                       {QStringLiteral("Ent_ET"), QStringLiteral("E/T")},
                                                       {QStringLiteral("Ent_Caja"), QStringLiteral("Caja")},
                                                       {QStringLiteral("Ent_CtaCtb"), QStringLiteral("Cta.Ctb")},
                                                       {QStringLiteral("Ent_CEmp"), QStringLiteral("Empleado")}})),
                      16);
      else
        escrito = true;
    }
    Pantalla = Pantalla.isEmpty() ? Origen : Pantalla;
    CargaEntregas();
    for (int i = 0; i < int(lista_.size()); ++i)
      if (lista_[i].Lin == e.Lin) setActual(i);
  } catch (const std::exception& ex) {
    const auto* d = dynamic_cast<const db::Error*>(&ex);
    seam::message(d ? db::UserText(*d) : QString::fromUtf8(ex.what()), 16);
  }
  modo_ = Modo::Browse;
  return escrito;
}

bool frmEntregasLogica::Borra() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  if (Origen == "E") {
    QString mensaje;
    if (!Entregas::CompruebaExpediente(c_, Codigo, mensaje)) {
      seam::message(mensaje, 64);
      return false;
    }
  }
  if (seam::message(QStringLiteral("Está seguro de eliminar la entrega actual?"), 4 + 64 + 256) != seam::Yes)
    return false;
  const bool hecho = Entregas::Borra(c_, lista_[actual_].Lin);
  const QString p = Pantalla;
  Pantalla = Origen;
  CargaEntregas();
  Pantalla = p;
  return hecho;
}

bool frmEntregasLogica::ImprimeRecibo(const QString& pdf) {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  return Entregas::ImprimeRecibo(lista_[actual_].Cli, lista_[actual_].Lin, pdf);
}

bool frmEntregasLogica::Salir() {
  if (modo_ != Modo::Browse) {
    modo_ = Modo::Browse;
    return false;
  }
  return true;
}
