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
#include <memory>
#include <vector>

namespace reports {

class ReportScripts {
 public:
  ReportScripts(const Definition& def, const db::Recordset& rows, const QHash<QString, int>& columns);
  ~ReportScripts();

  // Compiles the expression (once: the same text gives the same function);
  // ReportError when it does not compile.
  int compile(const QString& expression);
  // Runs the function over the row (-1: no row; columns are null) with the
  // variables' current values.
  QJSValue run(int function, int row, const std::vector<QVariant>& variables);

  static QVariant toVariant(const QJSValue& v);
  static bool truthy(const QJSValue& v) { return v.toBool(); }

 private:
  struct Binding {
    enum class Kind { Column, Variable, Constant } kind;
    int index = 0;
    QJSValue constant;
  };
  struct Function {
    QJSValue code;
    std::vector<Binding> args;
    QString text;
    bool direct = false;  // the expression is one name: its value, without a call
    // format(inner, 'mask') with a written mask: the inner expression runs and
    // its value is formatted here, without a call back out of the engine.
    int inner = -1;
    QString mask;
  };
  QJSValue toJs(const QVariant& v);
  // The function's value, or the engine's error value; throws nothing.
  QJSValue evaluate(int function, int row, const std::vector<QVariant>& variables);
  // What a cell becomes after going into the engine and back (toVariant of
  // toJs), worked out here for the usual types.
  QVariant throughEngine(const QVariant& v);

  const Definition& def_;
  const db::Recordset& rows_;
  const QHash<QString, int>& columns_;
  QHash<QString, int> variables_;
  std::unique_ptr<QJSEngine> engine_;
  std::unique_ptr<QObject> helper_;
  std::vector<Function> functions_;
  QHash<QString, int> byText_;
};

}  // namespace reports
