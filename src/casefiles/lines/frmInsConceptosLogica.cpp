#include "casefiles/lines/frmInsConceptosLogica.h"

#include "foundation/TorRCom.h"

namespace casefiles {

frmInsConceptosLogica::frmInsConceptosLogica(QString tabla, db::Connection& conexion)
    : tabla_(std::move(tabla)), c_(conexion) {}

QString frmInsConceptosLogica::Caption() { return QStringLiteral("Conceptos expedientes."); }

QString frmInsConceptosLogica::Etiqueta() {
  return QStringLiteral("       Desmarque los conceptos que no desea traspasar.       Los conceptos sin importe no se "
                        "traspasan");
}

QString frmInsConceptosLogica::Sentencia() const {
  return QStringLiteral("SELECT Exp, lin, Fec, Cod, Des, Imp, Tasa, Emp, Iva, Ret, Marca FROM ") + tabla_ +
         QStringLiteral(" ORDER BY lin");
}

void frmInsConceptosLogica::CargaConceptos() {
  const int lin = actual_ >= 0 && actual_ < int(filas_.size()) ? filas_[size_t(actual_)].lin : -1;
  filas_.clear();
  for (auto rs = c_.query(Sentencia()); !rs->eof(); rs->moveNext()) {
    FilaInsConceptos f;
    f.exp = TorRCom::NumeroNoNulo(rs->value("Exp")).toInt();
    f.lin = TorRCom::NumeroNoNulo(rs->value("lin")).toInt();
    const QVariant fec = rs->value("Fec");
    f.fec = fec.isNull() ? QDate() : fec.toDate();
    f.cod = TorRCom::NumeroNoNulo(rs->value("Cod")).toInt();
    f.des = TorRCom::TextoNoNulo(rs->value("Des"));
    f.imp = TorRCom::NumeroNoNulo(rs->value("Imp")).toDouble();
    f.tasa = TorRCom::NumeroNoNulo(rs->value("Tasa")).toDouble();
    f.emp = TorRCom::NumeroNoNulo(rs->value("Emp")).toInt();
    f.iva = TorRCom::NumeroNoNulo(rs->value("Iva")).toDouble();
    f.ret = TorRCom::TextoNoNulo(rs->value("Ret"));
    f.marca = TorRCom::NumeroNoNulo(rs->value("Marca")).toInt() != 0;
    filas_.push_back(f);
  }
  actual_ = filas_.empty() ? -1 : 0;
  // A forward search from the first row for the row that was current.
  for (size_t i = 0; i < filas_.size(); ++i)
    if (filas_[i].lin == lin) {
      actual_ = int(i);
      break;
    }
}

void frmInsConceptosLogica::Alterna() {
  if (actual_ < 0 || actual_ >= int(filas_.size())) return;
  const FilaInsConceptos& f = filas_[size_t(actual_)];
  c_.execute(QStringLiteral("UPDATE ") + tabla_ + QStringLiteral(" SET Marca = ? WHERE lin = ?"),
             {f.marca ? 0 : 1, f.lin});
  CargaConceptos();
}

}  // namespace casefiles
