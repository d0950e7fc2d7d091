#pragma once
// The expressions of a report definition ({=...} texts, "expression"
// conditions, colour expressions, variables), run by Qt's JavaScript engine.
// Each expression is compiled once per layout into a function whose
// parameters are the names it uses: columns of the row, the report's running
// values (variables) and its formulas, matched without regard to case. The
// engine has nothing installed beyond the language itself and the helpers
// below, so an expression reaches no file, process or network.
//
// Helpers: format(value, mask) with the program's masks, text(value) (""
// for null), iif(condition, a, b), round(value, decimals) (halves away from zero).

#include "db/Database.h"
#include "reports/ReportDefinition.h"

#include <QHash>
#include <QJSEngine>
#include <QJSValue>
#include <QVariant>
#include <cmath>
#include <memory>
#include <vector>

namespace reports {

// The cells of a report's rows as the layout reads them: a cell is converted
// from the result each time it is read (a date parsed, a text decoded), and
// the row being laid out is read again and again (its fields, its
// expressions, its conditions), so each column's cell of the last row read
// is kept once converted.
class Celdas {
 public:
  explicit Celdas(const db::Recordset& rows) : rows_(rows), count_(int(rows.rowCount())) {}
  int rowCount() const { return count_; }
  // Null outside the rows or the columns.
  const QVariant& cell(int row, int column) {
    if (row < 0 || row >= count_ || column < 0 || column >= rows_.fieldCount()) return nulo_;
    if (valores_.empty()) {
      valores_.resize(size_t(rows_.fieldCount()));
      filas_.assign(size_t(rows_.fieldCount()), -1);
    }
    if (filas_[size_t(column)] != row) {
      valores_[size_t(column)] = rows_.cell(row, column);
      filas_[size_t(column)] = row;
    }
    return valores_[size_t(column)];
  }
  const db::Recordset& rows() const { return rows_; }

 private:
  const db::Recordset& rows_;
  int count_;
  std::vector<QVariant> valores_;  // per column, of the row in filas_
  std::vector<int> filas_;
  const QVariant nulo_;
};

class ReportScripts {
 public:
  ReportScripts(const Definition& def, Celdas& rows, const QHash<QString, int>& columns);
  ~ReportScripts();

  // Compiles the expression (once: the same text gives the same function);
  // ReportError when it does not compile.
  int compile(const QString& expression);
  // Runs the function over the row (-1: no row; columns are null) with the
  // variables' current values.
  QJSValue run(int function, int row, const std::vector<QVariant>& variables);

  // run() read as a value (toVariant) and as a condition (truthy), without
  // going through the engine's values when the expression is worked out here.
  QVariant value(int function, int row, const std::vector<QVariant>& variables);
  bool condition(int function, int row, const std::vector<QVariant>& variables);

  static QVariant toVariant(const QJSValue& v);
  static bool truthy(const QJSValue& v) { return v.toBool(); }

 private:
  struct Binding {
    enum class Kind { Column, Variable, Constant } kind;
    int index = 0;
    QJSValue constant;
  };
  // An expression of the few forms listings write most (numbers and texts,
  // names, arithmetic, comparisons, !, && and ||, ?:) read here once, and
  // worked out here while its values are numbers, texts, booleans and
  // nulls, which the language would treat the same; any other value (a date)
  // or a mix the language converts (a text plus a number) runs in the engine.
  struct Nodo {
    enum class Tipo { Numero, Texto, Logico, Nulo, Nombre, No, Menos, Binario, Condicion } tipo = Tipo::Nulo;
    // Binario: + - * / < > as written; L <=, G >=, = ==, ! !=, E ===, N !==, & &&, | ||
    char16_t op = 0;
    double numero = 0;
    QString texto;
    int nombre = -1;  // Nombre: the argument's index
    int a = -1, b = -1, c = -1;
  };
  // A value while an expression is worked out here.
  struct Valor {
    enum class Tipo { Nulo, Logico, Numero, Texto } tipo = Tipo::Nulo;
    double numero = 0;  // Logico: 0 or 1
    QString texto;
    // As the language reads it as a condition.
    bool cierto() const {
      switch (tipo) {
        case Tipo::Nulo: return false;
        case Tipo::Logico: return numero != 0;
        case Tipo::Numero: return numero != 0 && !std::isnan(numero);
        case Tipo::Texto: return !texto.isEmpty();
      }
      return false;
    }
    QVariant variant() const {  // as toVariant(js())
      switch (tipo) {
        case Tipo::Nulo: return {};
        case Tipo::Logico: return numero != 0;
        case Tipo::Numero: return std::isfinite(numero) ? QVariant(numero) : QVariant();
        case Tipo::Texto: return texto;
      }
      return {};
    }
    QJSValue js() const {
      switch (tipo) {
        case Tipo::Nulo: return QJSValue(QJSValue::NullValue);
        case Tipo::Logico: return QJSValue(numero != 0);
        case Tipo::Numero: return QJSValue(numero);
        case Tipo::Texto: return QJSValue(texto);
      }
      return {};
    }
  };
  bool calcula(const std::vector<Nodo>& nodos, int n, const std::vector<Binding>& args, int row,
               const std::vector<QVariant>& variables, Valor& out);
  struct Function {
    QJSValue code;   // made by code() when first needed
    QString source;  // the function's text for the engine
    std::vector<Binding> args;
    QString text;
    bool direct = false;  // the expression is one name: its value, without a call
    std::vector<Nodo> nodos;  // read here (see Nodo); empty when left to the engine
    int raiz = -1;
    // format(inner, 'mask') with a written mask: the inner expression runs and
    // its value is formatted here, without a call back out of the engine.
    int inner = -1;
    QString mask;
  };
  QJSEngine& engine();
  QJSValue code(Function& f, QJSValue* error = nullptr);
  QJSValue toJs(const QVariant& v);
  // The function's value, or the engine's error value; throws nothing.
  QJSValue evaluate(int function, int row, const std::vector<QVariant>& variables);
  // What a cell becomes after going into the engine and back (toVariant of
  // toJs), worked out here for the usual types.
  QVariant throughEngine(const QVariant& v);

  const Definition& def_;
  Celdas& rows_;
  const QHash<QString, int>& columns_;
  QHash<QString, int> variables_;
  std::unique_ptr<QJSEngine> engine_;
  std::unique_ptr<QObject> helper_;
  std::vector<Function> functions_;
  QHash<QString, int> byText_;
};

}  // namespace reports
