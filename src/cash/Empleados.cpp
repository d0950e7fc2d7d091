#include "cash/Empleados.h"

#include "db/RecordSave.h"
#include "foundation/ModExpe.h"
#include "foundation/TorRCom.h"
#include "seam/MessageSeam.h"

#include <cmath>

namespace Empleados {

void CreaCajaEmpresa(db::Connection& c) {
  auto rs = c.query("SELECT Emp_Cod FROM Empleados WHERE Emp_Cod = 0");
  if (rs->eof()) c.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom) VALUES (0, 'CAJA EMPRESA')");
}

QString UsoEmpleado(db::Connection& c, std::int32_t codigo) {
  // Case-file lines first, then the employees' cash book (a 0 stands for it).
  auto rs = c.query("SELECT Exp_num FROM linexp WHERE Lin_cage = ? ORDER BY Exp_num", {codigo});
  QString donde;
  if (!rs->eof()) {
    const auto n = TorRCom::NumeroNoNulo(rs->value(0)).toLongLong();
    donde = n == 0 ? QStringLiteral("de Caja ") : " en el expediente Nº: " + QString::number(n);
  } else if (!c.query("SELECT Caj_cod FROM caja WHERE Caj_age = ?", {codigo})->eof()) {
    donde = QStringLiteral("de Caja ");
  } else {
    return {};
  }
  return " El Empleado tiene un Apunte " + donde + " ¡Imposible Eliminarlo.! ";
}

}  // namespace Empleados

bool frmEmpleadosLogica::Abre() {
  try {
    Empleados::CreaCajaEmpresa(c_);
    CargaLista();
  } catch (const db::Error&) {
    seam::message(QStringLiteral("Error al Abrir la Tabla de Empleados."), 16);
    return false;
  }
  return true;
}

void frmEmpleadosLogica::CargaLista() {
  lista_.clear();
  auto rs = c_.query("SELECT Emp_Cod, Emp_Nom, Emp_Tel, Emp_Cta FROM Empleados ORDER BY Emp_Cod");
  for (; !rs->eof(); rs->moveNext())
    lista_.push_back({std::int32_t(TorRCom::NumeroNoNulo(rs->value(0)).toLongLong()),
                      TorRCom::TextoNoNulo(rs->value(1)), TorRCom::TextoNoNulo(rs->value(2)),
                      TorRCom::TextoNoNulo(rs->value(3))});
  if (actual_ >= int(lista_.size())) actual_ = int(lista_.size()) - 1;
  if (actual_ < 0 && !lista_.empty()) actual_ = 0;
}

std::int32_t frmEmpleadosLogica::CodigoPropuesto() const {
  if (Cod != 0) return Cod;
  return lista_.empty() ? 1 : lista_.back().cod + 1;
}

void frmEmpleadosLogica::Anadir() {
  modo_ = Modo::Anadir;
  if (!lista_.empty()) actual_ = int(lista_.size()) - 1;
  txtCod = QString::number(CodigoPropuesto());
  txtNom.clear();
  txtTel.clear();
  txtCtaCtb = QStringLiteral("0");
  codEditable = Cod == 0;  // a code asked by the opener is not changed
  nomEditable = telEditable = ctaEditable = true;
}

bool frmEmpleadosLogica::Modificar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  modo_ = Modo::Modificar;
  const Fila& f = lista_[actual_];
  cargada_ = f;
  codigoModificado_ = f.cod;
  txtCod = QString::number(f.cod);
  txtNom = f.nom;
  txtTel = f.tel;
  txtCtaCtb = f.cta;
  codEditable = false;
  ctaEditable = false;  // given when the employee is created, never changed
  nomEditable = telEditable = f.cod != 0;
  return true;
}

void frmEmpleadosLogica::Cancela() { modo_ = Modo::Browse; }

bool frmEmpleadosLogica::ValidaCodigo() {
  const QString t = txtCod.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  const int cod = t.toInt(&ok);
  if (!ok || cod < 0 || cod > Empleados::kCodigoMaximo) {
    seam::message(" El Código del Empleado debe estar entre 0 y " + QString::number(Empleados::kCodigoMaximo), 64);
    return false;
  }
  for (const Fila& f : lista_)
    if (f.cod == cod) {
      seam::message(" El Código: " + t + "  Ya Existe. Imposible Añadir.", 0);
      actual_ = int(lista_.size()) - 1;
      return false;
    }
  return true;
}

bool frmEmpleadosLogica::Grabar(bool& cerrar) {
  cerrar = false;
  if (anadiendo() && !ValidaCodigo()) return false;
  if (txtNom.trimmed().isEmpty()) {
    seam::message(QStringLiteral(" El Nombre del Empleado no puede quedar en blanco"), 16);
    return false;
  }
  bool escrito = false;
  try {
    const int cod = txtCod.trimmed().toInt();
    if (anadiendo())
      c_.execute("INSERT INTO Empleados (Emp_Cod, Emp_Nom, Emp_Tel, Emp_Cta) VALUES (?,?,?,?)",
                 {cod, txtNom, txtTel, txtCtaCtb});
    else {
      // Only what this window changed since the list showed the employee is
      // written; a field changed meanwhile at another workstation where this
      // one changed it too refuses the save.
      const auto fila = [](const QString& nom, const QString& tel, const QString& cta) {
        return db::Record{{QStringLiteral("Emp_Nom"), nom}, {QStringLiteral("Emp_Tel"), tel},
                          {QStringLiteral("Emp_Cta"), cta}};
      };
      const db::RecordSave r =
          db::saveRecord(c_, {QStringLiteral("Empleados"), QStringLiteral("Emp_Cod = ?"), {codigoModificado_}},
                         fila(cargada_.nom, cargada_.tel, cargada_.cta), fila(txtNom, txtTel, txtCtaCtb));
      if (r.outcome == db::RecordSave::Missing)
        // Deleted from another workstation meanwhile: nothing is written.
        throw db::Error(0, QStringLiteral("El Empleado ya no existe: se ha eliminado desde otro puesto."));
      if (r.outcome == db::RecordSave::Conflict)
        throw db::Error(0, db::textoModificadoPorOtro("El Empleado " + QString::number(codigoModificado_),
                                                      db::captionsOf(r.conflicts, {{QStringLiteral("Emp_Nom"), QStringLiteral("Nombre")}, {QStringLiteral("Emp_Tel"), QStringLiteral("Teléfono")}, {QStringLiteral("Emp_Cta"), QStringLiteral("Cta Ctbl")}})));
    }
    escrito = true;
    CargaLista();
    for (int i = 0; i < int(lista_.size()); ++i)
      if (lista_[i].cod == cod) actual_ = i;
  } catch (const db::Error& e) {
    seam::message(db::UserText(e), 16);
  }
  modo_ = Modo::Browse;
  cerrar = Cod != 0;
  return escrito;
}

bool frmEmpleadosLogica::ValidaCuenta(std::uint8_t digitos) {
  QString mensaje;
  txtCtaCtb = ModExpe::ExpandeCuenta(txtCtaCtb.trimmed(), digitos, mensaje);
  if (!mensaje.isEmpty()) {
    seam::message(mensaje, 64);
    return false;
  }
  if (txtCtaCtb.contains('.')) {
    seam::message(QStringLiteral("La Cuenta es Incorrecta"), 64);
    return false;
  }
  return true;
}

bool frmEmpleadosLogica::Borrar() {
  if (actual_ < 0 || actual_ >= int(lista_.size())) return false;
  const std::int32_t cod = lista_[actual_].cod;
  bool borrado = false;
  if (seam::message(QStringLiteral(" ¿ Está Seguro de Eliminar el Empleado Actual ?"), 36) == seam::Yes) {
    const QString uso = Empleados::UsoEmpleado(c_, cod);
    if (uso.isEmpty()) {
      c_.execute("DELETE FROM Empleados WHERE Emp_Cod = ?", {cod});
      borrado = true;
      actual_ = 0;
    } else {
      seam::message(uso, 64);
    }
  }
  CargaLista();
  return borrado;
}

int frmEmpleadosLogica::Situarse(const QString& respuesta) {
  if (lista_.empty()) return -1;
  QString t = respuesta.trimmed();
  t.replace(',', '.');
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (t.isEmpty() || !ok) {
    seam::message(QStringLiteral("Debe introducir un código numérico."), 16);
    return -1;
  }
  const double minimo = std::floor(v);
  actual_ = int(lista_.size()) - 1;
  for (int i = 0; i < int(lista_.size()); ++i)
    if (lista_[i].cod >= minimo) {
      actual_ = i;
      break;
    }
  return actual_;
}
