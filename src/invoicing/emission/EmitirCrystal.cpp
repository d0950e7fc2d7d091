// Report printing of invoices and receipts: which report prints a layout, the
// company letterhead in its formula fields, and the output (preview, printer,
// the PDF export window).

#include "invoicing/emission/Emitir.h"

#include "foundation/Estado.h"
#include "foundation/TorRCom.h"

#include <QRegularExpression>
#include <algorithm>

namespace Emitir {

namespace {

QString t(const db::Recordset& rs, const char* col) { return TorRCom::TextoNoNulo(rs.value(col)); }

bool en(const QString& codigo, std::initializer_list<const char*> lista) {
  for (const char* c : lista)
    if (codigo == QLatin1String(c)) return true;
  return false;
}

// Numeric value of the code from its second character on (leading digits; 0 when none).
int valorDesdeSegundo(const QString& codigo) {
  static const QRegularExpression re(QStringLiteral("^\\d+"));
  const auto m = re.match(codigo.mid(1));
  return m.hasMatch() ? m.captured().left(9).toInt() : 0;
}

}  // namespace

bool EsFormatoBase(const QString& formato) {
  return en(formato, {"F1", "F2", "F99", "F600", "FA1", "FA2"});
}

int NumeroFormato(const QString& formato) {
  static const QRegularExpression re(QStringLiteral("^\\d+$"));
  const QString resto = formato.size() > 1 && formato[1].isDigit() ? formato.mid(1) : formato.mid(2);
  if (!re.match(resto).hasMatch())
    throw ErrorSeleccion(QStringLiteral("El formato \"%1\" no tiene un número de formato válido.").arg(formato));
  return resto.left(9).toInt();
}

Informe PreparaCrystal(const QString& documento, QString& formato, int tipoSalida, bool& mostrarTotal) {
  Informe inf;
  formato = formato.trimmed();
  // 1. The company letterhead.
  auto le = MMain::ConexionPrincipal().query(
      "SELECT emp_cod, " +
      db::concat({"COALESCE(DirCon.dir_ape1,'')", "' '", "COALESCE(DirCon.dir_ape2,'')", "' '",
                  "COALESCE(DirCon.dir_nom,'')"}) +
      " AS emp_nom, emp_cif, dir_sig AS emp_sig, dir_dom AS emp_dir, dir_num AS emp_num, dir_pis AS emp_pis, "
      "dir_pue AS emp_pue, dir_esc AS emp_esc, emp_reg, dir_cpo AS emp_cpos, dir_pob AS emp_pob, dir_pro AS emp_pro, "
      "dir_tel AS emp_tel, dir_fax AS emp_fax, emp_tel2, lop1, lop2, lop3, dir_email, dir_web, lop4, lop5, Emp_dir2, "
      "emp_pob2, Emp_email, Emp_http, emp_Ncopias, Dir_Ape1, Dir_Ape2, Dir_nom, Emp_logo FROM empresas INNER JOIN "
      "Rakoval.dbo.DirCon DirCon ON empresas.emp_cif = DirCon.Dir_nif AND empresas.emp_ndir = DirCon.dir_Ndir WHERE "
      "emp_cod = ?",
      {MMain::CodEmpresa});
  if (le->eof())
    throw db::Error(db::kErrNoCurrentRecord,
                    QStringLiteral("La empresa %1 no tiene sus datos en el registro de direcciones.").arg(MMain::CodEmpresa));
  const db::Recordset& e = *le;

  // 2. The layout row.
  db::Connection& emp = db::pooled(MMain::ConexionEmpresas);
  const QString empresa = QString::number(MMain::CodEmpresa);
  auto fr = emp.query(
      QStringLiteral("SELECT Formato, FormBase, FechaCreacion FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
      {empresa, formato});
  if (!fr->eof()) {
    const QString base = t(*fr, "FormBase").trimmed();
    if (EsFormatoBase(base)) formato = base;
    if (TorRCom::FechaNoNula(fr->value("FechaCreacion")).date() <= QDate(2017, 12, 15)) mostrarTotal = false;
  }
  // A row coded "F..."/"R..." (old bases) prints its standard report, as a code without a row does.
  inf.informe = "Slfac" + formato + ".rpt";

  // 3. Common entries.
  auto& n = inf.nombres;
  auto& v = inf.valores;
  auto add = [&](const QString& nombre, const QString& valor) {
    n << nombre;
    v << valor;
  };
  QString direccion = t(e, "emp_sig") + "  " + t(e, "emp_dir");
  if (!t(e, "emp_num").isEmpty()) direccion += ", " + t(e, "emp_num");
  if (!t(e, "emp_pis").isEmpty()) direccion += ", " + t(e, "emp_pis") + QStringLiteral("º") + t(e, "emp_pue");
  if (!t(e, "emp_esc").isEmpty()) direccion += "-" + t(e, "emp_esc");
  QString direccion2 = t(e, "emp_sig") + "/ " + t(e, "emp_dir");
  if (!t(e, "emp_num").isEmpty()) direccion2 += ", " + t(e, "emp_num");
  if (!t(e, "emp_pis").isEmpty()) direccion2 += ", " + t(e, "emp_pis") + QStringLiteral("º");
  if (!t(e, "emp_pue").isEmpty()) direccion2 += " " + t(e, "emp_pue");
  if (!t(e, "emp_esc").isEmpty()) direccion2 += "-" + t(e, "emp_esc");
  const QString telFax = TextoTelefonoFax(t(e, "emp_tel"), t(e, "emp_fax"));
  add("empresa", t(e, "emp_nom"));
  add("cif", t(e, "emp_cif"));
  add("direccion", direccion);
  const int numero = NumeroFormato(formato);
  const QString igic = MMain::EmpresaIgic ? "S" : "N";

  if (formato.startsWith('F')) {  // 4.
    add("registro", t(e, "emp_reg").trimmed());
    add("resto", t(e, "emp_cpos") + " - " + t(e, "emp_pob"));
    add("DatLop", t(e, "lop1").trimmed());
    if (formato == QLatin1String("F9")) {
      add("tel", t(e, "emp_tel"));
      add("dir2", t(e, "Emp_dir2"));
      add("nom2", t(e, "emp_pob2"));
      add("tel2", t(e, "emp_tel2"));
      add("fax", t(e, "emp_fax"));
    } else if (en(formato, {"F171", "F175", "F421"})) {
      add("XProv", t(e, "emp_pro"));
      add("Tel", t(e, "emp_tel"));
    } else if (formato == QLatin1String("F136")) {
      add("XProv", t(e, "emp_pro"));
      add("Tel", telFax);
    } else if (en(formato, {"F25", "F50"})) {
      add("Provincia", t(e, "emp_pro"));
      add("Movil", "MOVIL:  " + t(e, "emp_tel2"));
    } else if (formato == QLatin1String("F225")) {
      add("TipoFac", MMain::GestionProveedores == QLatin1String("S") ? "C" : "V");
    } else if (formato == QLatin1String("F232")) {
      add("Email", t(e, "Emp_email"));
    } else if (formato == QLatin1String("F235")) {
      add("Provincia", t(e, "emp_pro"));
      add("Tel", telFax);
      add("Email", t(e, "dir_email"));
      add("http", t(e, "dir_web"));
    } else if (formato == QLatin1String("F264")) {
      add("Locali", t(e, "emp_pob"));
    } else if (en(formato, {"F323", "F324", "F591", "F662"})) {
      add("Dir2", direccion2);
      add("Tel", "Tfno:  " + t(e, "emp_tel"));
      add("Email", t(e, "Emp_email"));
    } else {
      if (en(formato, {"F531", "F594", "F595", "F596"})) {
        add("Ape1", t(e, "Dir_Ape1"));
        add("Ape2", t(e, "Dir_Ape2"));
        add("Nom", t(e, "Dir_nom"));
      }
      add("Tel", telFax);
      if (numero >= 388 || en(formato, {"F2", "F26", "F268", "F269", "F331"})) add("provincia", t(e, "emp_pro"));
    }
    // The standard layout with the logo prints the company's own.
    if (formato == QLatin1String("F1")) add("RutaLogo", t(e, "Emp_logo").trimmed());
  } else if (formato.startsWith('R')) {  // 5. and 6.
    add("Municipio", t(e, "emp_cpos") + " - " + t(e, "emp_pob") +
                         (formato == QLatin1String("R29") ? " (" + t(e, "emp_pro") + ")" : QString()));
    add("Locali", t(e, "emp_pob"));
    add("Tipo", QStringLiteral("Duderea Número"));
    add("Telefono", "Tel. " + t(e, "emp_tel"));
    add("Fax", "Fax. " + t(e, "emp_fax"));
    if (documento == QLatin1String("R")) add("Tipo", QStringLiteral("Recibo Número"));
  } else {  // 7. personal layouts
    auto pr = emp.query(QStringLiteral("SELECT Formato, FormBase, PosLogo, DatRegistro, Lopd, DatContacto, Editado, "
                                       "Multibase FROM formatos WHERE CodEmp = ? AND Apli = 'F' AND Formato = ?"),
                        {empresa, formato});
    if (!pr->eof()) {
      add("IGIC", igic);
      add("verRegistro", t(*pr, "DatRegistro"));
      add("verLOPD", t(*pr, "Lopd"));
      add("verContacto", t(*pr, "DatContacto"));
      const QString base = t(*pr, "FormBase").trimmed();
      if (en(base, {"F1D", "F1I", "F99D", "F99I"})) {
        add("RutaLogo", t(e, "Emp_logo").trimmed());
        add("PosLogo", t(*pr, "PosLogo"));
      }
      if (t(*pr, "Editado") == QLatin1String("N"))
        inf.informe = "Plantilla" + base + ".rpt";
      else
        inf.informe = "Pers" + ("0000" + empresa).right(4) + base + formato + ".rpt";
    }
  }
  // 8.
  if (en(formato, {"F1", "F2", "F25", "F26", "R1"}) || QString::compare(formato, QStringLiteral("R23")) >= 0 ||
      valorDesdeSegundo(formato) >= 380)
    add("IGIC", igic);
  if (mostrarTotal) add("MostrarTotalDudereado", "S");  // 9.
  inf.copias = qMax(1, TorRCom::NumeroNoNulo(e.value("emp_Ncopias")).toInt());  // 10.

  // 11. Where it goes. Rows are ordered as the work table numbered them.
  const bool facturas = formato.startsWith('F') || formato.startsWith('P');
  if (facturas) {
    // The line amounts' and discounts' column at one number of decimals:
    // the invoice's (the company's, cents while rounding line by line;
    // cents at least), a discount with one minus sign, a credit note's too.
    const int decimalesLinea = MMain::EDudereaActiva ? 2 : std::max(2, int(MMain::DecimalesEmpresa));
    const QString mascara = "#,##0." + QString(decimalesLinea, '0');
    add("MascaraImporte", mascara);
    add("MascaraDescuento", "-" + mascara + ";-" + mascara);
  }
  inf.tabla = Tabla(facturas ? QStringLiteral("lisfac") : QStringLiteral("lisrec"));
  inf.padre = nullptr;
  inf.vistaPrevia = tipoSalida == 1;
  if (facturas && formato == QLatin1String("F470"))
    inf.orden = inf.tabla + ".Fac_Dia," + inf.tabla + ".OrdenFila";
  else
    inf.orden = inf.tabla + ".OrdenFila";
  if (tipoSalida == 3 || tipoSalida == 5) {
    inf.exportaPdf = true;
    inf.envioMail = tipoSalida == 5;
    inf.origen = QStringLiteral("F");
  }
  return inf;
}

bool ImprimeCrystal(const QString& documento, QString& formato, int tipoSalida, QObject* ventana,
                    bool& mostrarTotal) {
  Informe inf = PreparaCrystal(documento, formato, tipoSalida, mostrarTotal);
  inf.padre = ventana;
  if (tipoSalida == 4) return false;
  if (inf.exportaPdf) return Ganchos().ExportaPDF(inf);
  return Ganchos().ImprimeInforme(inf);
}

}  // namespace Emitir
