#include "accounting/extracto/FrmSituLogica.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "parties/Consultas.h"
#include "seam/MessageSeam.h"

namespace {

constexpr int kInformacion = 64;

QString numero(double v) { return QString::number(v, 'f', 4); }

// Amounts as money values: four decimals.
QString dinero(const char* columna) { return QStringLiteral("CAST(%1 AS DECIMAL(19, 4))").arg(QLatin1String(columna)); }

// A typed text inside a LIKE pattern: apostrophes doubled by the quoting, and
// % and _ matching themselves.
QString patron(const QString& antes, const QString& texto, const QString& despues) {
  return db::quote(antes + parties::PatronLiteral(texto) + despues) + QLatin1String(parties::kEscape);
}

}  // namespace

void FrmSituLogica::Carga() {
  Busca.clear();
  Marca.clear();
  DesB.clear();
  AstoB = 0;
  ImpB1 = ImpB2 = 0;
  FecB = QDate();
  const auto nodos = [](std::initializer_list<const char*> textos, int primero = 1) {
    std::vector<Nodo> r;
    int i = primero;
    for (const char* t : textos) r.push_back({QStringLiteral("B%1").arg(i++), QString::fromUtf8(t)});
    return r;
  };
  const std::initializer_list<const char*> seis{"Fecha", "Apunte", "Importe", "Concepto", "Marca", "Documento"};
  FilaFechas = false;
  if (Desde == QLatin1String("EXTRACTO")) {
    Nodos = nodos(seis);
    Caption = QStringLiteral("Situarse en el Extracto");
  } else if (Desde == QLatin1String("DIARIO")) {
    Nodos = nodos(seis);
    FilaFechas = true;
  } else if (Desde == QLatin1String("EXPORTACION")) {
    Nodos = nodos({"Fecha", "Apunte", "Importe", "Concepto", "Marca"});
    Caption = QStringLiteral("Situarse en la Exportación");
    FilaFechas = true;
  } else if (Desde == QLatin1String("VENCIMIENTOS")) {
    Nodos = nodos({"Fecha", "Numero", "Importe", "Concepto"});
    Caption = QStringLiteral("Situarse en Vencimientos");
  } else if (Desde == QLatin1String("FIJOS")) {
    Nodos = nodos({"Asiento"}, 2);
    Caption = QStringLiteral("Situarse en Asientos");
  } else if (Desde == QLatin1String("CONCILIACION")) {
    Nodos = nodos({"Importe"});
    Caption = QStringLiteral("Situarse en la Conciliación");
  } else {
    Nodos = nodos(seis);
  }
  CaptionFraAsto = QStringLiteral("Apunte");
  LabelAsto = QStringLiteral("Apunte a Buscar......");
  if (Desde == QLatin1String("FIJOS")) {
    CaptionFraAsto = QStringLiteral("Asiento");
    LabelAsto = QStringLiteral("Asiento a Buscar......");
  }
  Visible = Marco::Ninguno;
  PrimeraVez = true;
}

void FrmSituLogica::PrimeraActivacion() {
  if (!PrimeraVez) return;
  SeleccionaBusqueda(Desde == QLatin1String("CONCILIACION") || Desde == QLatin1String("FIJOS") ? 1 : 3);
  PrimeraVez = false;
}

void FrmSituLogica::SeleccionaBusqueda(int n) {
  Seleccionado = n;
  Visible = Marco::Ninguno;
  switch (n) {
    case 1:
      if (Desde == QLatin1String("CONCILIACION")) {
        Visible = Marco::FraImp;
        Foco = QStringLiteral("Txtimp1");
      } else if (Desde == QLatin1String("FIJOS")) {
        Visible = Marco::FraAsto;
        Foco = QStringLiteral("Txtasien");
      } else {
        Visible = Marco::FraFec;
        Foco = QStringLiteral("Txtfec");
        Txtfec = QDate::currentDate();
      }
      break;
    case 2:
      Visible = Marco::FraAsto;
      Foco = QStringLiteral("Txtasien");
      break;
    case 3:
      Visible = Marco::FraImp;
      Foco = QStringLiteral("Txtimp1");
      Txtfec1 = MMain::FechaInicioConta;
      Txtfec2 = MMain::FechaFinConta;
      break;
    case 4:
      CaptionFrades = QStringLiteral("Concepto");
      Visible = Marco::Frades;
      Foco = QStringLiteral("Txtdes");
      break;
    case 5:
      Visible = Marco::FraMarca;
      Foco = QStringLiteral("txtMarca");
      break;
    case 6:
      CaptionFrades = QStringLiteral("Documento");
      Visible = Marco::Frades;
      Foco = QStringLiteral("Txtdes");
      break;
    default:
      break;
  }
}

bool FrmSituLogica::TeclaAlt(QChar letra) {
  const bool fijos = Desde == QLatin1String("FIJOS");
  const bool venci = Desde == QLatin1String("VENCIMIENTOS");
  int n = 0;
  switch (letra.toUpper().unicode()) {
    case 'F': n = fijos ? 0 : 1; break;
    case 'A': n = 2; break;
    case 'N': n = venci ? 2 : 0; break;
    case 'I': n = fijos ? 0 : 3; break;
    case 'C': n = fijos ? 0 : 4; break;
    case 'M': n = (fijos || venci) ? 0 : 5; break;
    default: break;
  }
  // A position the tree does not have leaves the window as it is (the
  // single-node modes).
  if (n == 0 || n > int(Nodos.size())) return false;
  SeleccionaBusqueda(n);
  return true;
}

bool FrmSituLogica::ValidaDatos(int tipo) {
  const auto falla = [&](const QString& mensaje, const char* campo) {
    seam::message(mensaje, kInformacion, MMain::TituloAplicacion);
    Foco = QLatin1String(campo);
    return false;
  };
  if (tipo == 1 && Txtdes.trimmed().isEmpty())
    return falla(QStringLiteral("Debe introducir la descripción a buscar"), "Txtdes");
  if (tipo == 2 && TxtMarca.trimmed().isEmpty())
    return falla(QStringLiteral("Debe introducir la marca a buscar"), "txtMarca");
  if (tipo == 3 && (Txtimp1 != 0 || Txtimp2 != 0)) {
    if (Txtimp1 < 0 && Txtimp2 > 0) return falla(QStringLiteral("El Importe final no puede ser positivo"), "Txtimp2");
    if (Txtimp2 < 0 && Txtimp1 > 0) return falla(QStringLiteral("El Importe Inicial no puede ser positivo"), "Txtimp1");
    if (Txtimp2 < Txtimp1)
      return falla(QStringLiteral("El importe final tiene que ser mayor que el inicial"), "Txtimp1");
    if (Txtimp1 == 0) Txtimp1 = Txtimp2 < 0 ? -0.01 : 0.01;
    if (Txtimp2 == 0) Txtimp2 = Txtimp1 < 0 ? -0.01 : 0.01;
  }
  return true;
}

// The ledger extract also searches by mark and tells a concept from a
// description; the other callers search descriptions as concepts.
void FrmSituLogica::AceptaBusqueda(bool extracto) {
  if (Visible == Marco::FraAsto) {
    AstoB = Txtasien.trimmed().toInt();
    TipoBusqueda = QStringLiteral("A");
  } else if (extracto && Visible == Marco::FraMarca) {
    if (!ValidaDatos(2)) return;
    TipoBusqueda = QStringLiteral("M");
    Marca = TxtMarca;
  } else if (Visible == Marco::FraFec) {
    FecB = Txtfec;
    TipoBusqueda = QStringLiteral("F");
  } else if (Visible == Marco::Frades) {
    if (!ValidaDatos(1)) return;
    TipoBusqueda = !extracto || CaptionFrades == QLatin1String("Concepto") ? QStringLiteral("C") : QStringLiteral("D");
    DesB = Txtdes;
  } else {
    if (!ValidaDatos(3)) return;
    TipoBusqueda = QStringLiteral("I");
    ImpB1 = Txtimp1;
    ImpB2 = Txtimp2;
  }
  Oculta = true;
}

void FrmSituLogica::AceptaDiario() {
  if (Visible == Marco::FraAsto) {
    AstoB = Txtasien.trimmed().toInt();
    TipoBusqueda = QStringLiteral("A");
  } else if (Visible == Marco::FraFec) {
    FecB = Txtfec;
    TipoBusqueda = QStringLiteral("F");
  } else if (Visible == Marco::Frades) {
    if (!ValidaDatos(1)) return;
    if (CaptionFrades != QLatin1String("Documento")) {
      TipoBusqueda = QStringLiteral("D");
      Busca = QStringLiteral("dia_descr LIKE ") + patron(QStringLiteral("%"), Txtdes, QStringLiteral("%"));
    } else {
      TipoBusqueda = QStringLiteral("DOC");
      Busca = QStringLiteral("dia_NumDoc LIKE ") + patron(QString(), Txtdes.trimmed(), QStringLiteral("%"));
    }
  } else if (Visible == Marco::FraMarca) {
    if (!ValidaDatos(2)) return;
    TipoBusqueda = QStringLiteral("M");
    Busca = QStringLiteral("dia_marca = ") + db::quote(TxtMarca);
  } else {
    if (!ValidaDatos(3)) return;
    TipoBusqueda = QStringLiteral("I");
    if (Txtimp1 == 0 && Txtimp2 == 0) {
      Busca = dinero("dia_debe") + QStringLiteral(" = 0 AND ") + dinero("dia_haber") +
              QStringLiteral(" = 0 AND (dia_tiva <> '5' OR dia_tiva IS NULL)");
    } else {
      // Both days included, whatever time of day a date carries.
      const QString entre = QStringLiteral(" BETWEEN ") + numero(Txtimp1) + QStringLiteral(" AND ") + numero(Txtimp2);
      Busca = QStringLiteral("dia_fecha >= ") + db::dateLiteral(Txtfec1) + QStringLiteral(" AND dia_fecha < ") +
              db::dateLiteral(Txtfec2.addDays(1)) + QStringLiteral(" AND (") + dinero("dia_debe") + entre +
              QStringLiteral(" OR ") + dinero("dia_Haber") + entre + QStringLiteral(")");
    }
  }
  Oculta = true;
}

bool FrmSituLogica::Acepta() {
  if (Desde == QLatin1String("EXPORTACION") || Desde == QLatin1String("DIARIO"))
    AceptaDiario();
  else if (Desde == QLatin1String("EXTRACTO"))
    AceptaBusqueda(true);
  else
    AceptaBusqueda(false);
  return Oculta;
}

void FrmSituLogica::Salir() {
  TipoBusqueda = QStringLiteral("X");
  Oculta = true;
}

void FrmSituLogica::EntraImporteFinal() {
  if (Txtimp2 == 0) Txtimp2 = Txtimp1;
}
