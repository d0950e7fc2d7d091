#pragma once
// The rules of "Mantemiento de bancos de la empresa" (FrmBanEmp): the list of
// a company's bank accounts (BancosE joined to bancos), the next bank number,
// the field checks in the order the window runs them, the save and the
// deletion. The window only shows the fields and passes them in; every value
// goes to the database bound.

#include "db/Database.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ui::grid {
struct ColumnaGrid;
}

namespace collections {

// What the edit frame shows.
struct DatosBancoEmpresa {
  QString num;      // Tnum
  QString ban;      // Tban: entity and office
  QString nom;      // Tnom: the bank's name
  QString cta;      // Tcta: check digits and account
  QString suf;      // Tsuf
  QString ctaCtbl;  // txtCtaCtbl
  QString iban;     // Tiban
  QString bic;      // Tbic
};

class FrmBanEmpLogica {
 public:
  // The bank step's picker: given the code typed, the code it resolves
  // (empty: none) and the bank's name. Default: the bank of that exact code
  // in bancos, nothing offered.
  using ElegirBanco = std::function<QString(const QString& codigo, QString& nombre)>;

  explicit FrmBanEmpLogica(std::int32_t emp) : emp_(emp) {}

  std::int32_t CEmp() const { return emp_; }
  bool Anadiendo() const { return anadiendo_; }
  void setAnadiendo(bool b) { anadiendo_ = b; }
  void setElegirBanco(ElegirBanco f) { elegir_ = std::move(f); }

  // The list statement (one bound value: the company).
  static QString SentenciaLista();
  db::Params ParametrosLista() const { return {emp_}; }
  // Highest bank number of the company + 1 ("1" for the first).
  std::int32_t SiguienteNumero() const;

  // Field check 1 bank, 2 account, 3 ledger account, 4 IBAN; with `todos`
  // every check but the IBAN one, then the whole-record ones. False on the
  // first failure, with `foco` naming the field ("Tban", "Tcta",
  // "txtCtaCtbl", "Tbic", "Tiban").
  bool ValidaCampos(DatosBancoEmpresa& d, int n, bool todos, QString& foco) const;

  // Writes the row (insert when adding, else update of d.num). On insert the
  // number is taken again inside the transaction, so two workstations adding
  // at once get different numbers; d.num receives the number written. An
  // update of a row another workstation deleted meanwhile throws db::Error.
  // cargado: the row as the window showed it, needed to modify: an update
  // writes only the fields changed and throws ("modificado por otro usuario")
  // where the stored row changed meanwhile in one of them.
  void GrabaBanco(DatosBancoEmpresa& d, const DatosBancoEmpresa* cargado = nullptr) const;
  // Removes bank `num` of the company.
  void BorraBanco(std::int32_t num) const;

 private:
  std::int32_t emp_;
  bool anadiendo_ = false;
  ElegirBanco elegir_;
};

// Grid columns from (field, heading) pairs.
std::vector<ui::grid::ColumnaGrid> Columnas(const std::vector<std::pair<QString, QString>>& campos);

// The company's bank-account BIC rule: empty, or a BIC the pain schemas take
// (Mutilidades::EsBic).
bool BicBancoValido(const QString& bic);

}  // namespace collections
