#include "collections/bancos/FrmBanEmpLogica.h"

#include "db/RecordSave.h"
#include "foundation/Bancos.h"
#include "foundation/ModSQL.h"
#include "seam/MessageSeam.h"
#include "foundation/Estado.h"
#include "ui/dialogs/ModMsgBox.h"
#include "ui/grid/GridModelo.h"

namespace collections {

namespace {
constexpr int kInformacion = 64;
constexpr int kPreguntaSiNo = 4 + 32;  // Yes/No, question icon, Yes the default

db::Connection& principal() { return MMain::ConexionPrincipal(); }
}  // namespace

std::vector<ui::grid::ColumnaGrid> Columnas(const std::vector<std::pair<QString, QString>>& campos) {
  std::vector<ui::grid::ColumnaGrid> c;
  for (const auto& [campo, titulo] : campos) {
    ui::grid::ColumnaGrid g;
    g.campo = campo;
    g.titulo = titulo;
    c.push_back(g);
  }
  return c;
}

bool BicBancoValido(const QString& bic) { return bic.isEmpty() || Mutilidades::EsBic(bic); }

QString FrmBanEmpLogica::SentenciaLista() {
  return QStringLiteral(
      "SELECT bancos.Ban_nom,BancosE.Emp_numban,BancosE.Emp_ban,BancosE.Emp_cta,BancosE.Emp_suf, "
      " Bancose.emp_ctactbl,iban,bic From bancosE INNER JOIN Bancos ON BancosE.Emp_ban = bancos.Ban_cod "
      "Where Emp_cod = ? ORDER BY Emp_numban");
}

std::int32_t FrmBanEmpLogica::SiguienteNumero() const {
  auto rs = principal().query(QStringLiteral("SELECT MAX(emp_numban) FROM BancosE WHERE emp_cod = ?"), {emp_});
  return (rs->eof() || rs->value(0).isNull()) ? 1 : rs->value(0).toInt() + 1;
}

bool FrmBanEmpLogica::ValidaCampos(DatosBancoEmpresa& d, int n, bool todos, QString& foco) const {
  // A whole account in "Cuenta" goes to the bank and the account; the bank
  // so given is then checked as if typed.
  bool partida = false;
  if (n == 2 || todos) {
    const int r = Mutilidades::PartaCuentaCompleta(d.ban, d.cta);
    if (r < 0) {
      seam::message(Mutilidades::TextoCuentaLarga(), kInformacion, MMain::TituloAplicacion);
      foco = QStringLiteral("Tcta");
      return false;
    }
    partida = r > 0;
  }
  if (n == 1 || todos || partida) {
    QString nombre;
    QString codigo;
    if (elegir_) {
      codigo = elegir_(d.ban, nombre);
    } else if (!d.ban.trimmed().isEmpty()) {
      auto rs = principal().query(QStringLiteral("SELECT Ban_nom FROM bancos WHERE Ban_cod = ?"), {d.ban.trimmed()});
      if (!rs->eof()) {
        codigo = d.ban.trimmed();
        nombre = rs->value(0).toString();
      }
    }
    d.ban = codigo;
    if (codigo.isEmpty()) {
      foco = QStringLiteral("Tban");
      return false;
    }
    d.nom = nombre;
  }
  if (n == 2 || todos) {
    QString calculados;
    if (d.cta.trimmed().toDouble() > 0 && !Mutilidades::CompruebaCcc(d.ban, d.cta, calculados)) {
      const int r = seam::message("La cuenta bancaria " + d.ban + " " + d.cta + " es errónea." + "\r\n" +
                                      QStringLiteral("¿Desea continuar de todas formas?"),
                                  kPreguntaSiNo, MMain::TituloAplicacion);
      if (r != seam::Yes) {
        foco = QStringLiteral("Tcta");
        return false;
      }
    }
    if (d.iban.startsWith(QLatin1String("ES"))) {
      d.iban = Mutilidades::CompruebaIban(d.ban + d.cta, d.iban);
      // The BIC table's BIC of the entity; a typed BIC stays when the table
      // has none for it.
      if (const QString tabla = Mutilidades::BicDeBanco(d.ban); !tabla.isEmpty()) d.bic = tabla;
    }
  }
  if (n == 3 || todos) {
    bool mal = false;
    if (d.ctaCtbl.size() < 8 || d.ctaCtbl.size() > 11) {
      seam::message(QStringLiteral("Nivel de la cuenta contable incorrecto. El nivel debe estar entre 8 y 11."),
                    kInformacion, MMain::TituloAplicacion);
      mal = true;
    }
    if (!d.ctaCtbl.startsWith(QLatin1String("520")) && !d.ctaCtbl.startsWith(QLatin1String("57"))) {
      seam::message(QStringLiteral("Cuenta Contable incorrecta. Debe ser una cuenta que empiece por 520 ó 57."),
                    kInformacion, MMain::TituloAplicacion);
      mal = true;
    }
    if (mal) {
      foco = QStringLiteral("txtCtaCtbl");
      return false;
    }
  }
  if (n == 4 && d.iban.startsWith(QLatin1String("ES"))) {
    d.iban = Mutilidades::CompruebaIban(d.ban + d.cta, d.iban);
    if (d.bic.isEmpty()) d.bic = Mutilidades::BicDeBanco(d.ban);
  }
  if (!todos) return true;

  d.suf = (QStringLiteral("000") + d.suf.trimmed()).right(3);
  if (anadiendo_) {
    auto rs = principal().query(
        QStringLiteral("SELECT emp_numban FROM BancosE WHERE emp_cod = ? AND emp_ban = ? AND emp_cta = ?"),
        {emp_, d.ban, d.cta.trimmed()});
    if (!rs->eof()) {
      const int r = ModMsgBox::MuestraMensaje("La cuenta: " + d.cta + " del Banco: " + d.ban + " " + d.nom + "\r\n" +
                                                  QStringLiteral(" ya está asignada.") + "\r\n\r\n" +
                                                  QStringLiteral("¿Desea asignarla de nuevo?."),
                                              68);
      if (r != seam::Yes) {
        foco = QStringLiteral("Tcta");
        return false;
      }
    }
  }
  if (!BicBancoValido(d.bic)) {
    // A short code keeps the window's length message; any other that is not
    // a BIC the bank takes is named as such.
    const int n = int(d.bic.size());
    ModMsgBox::MuestraMensaje(n < 10 && n != 8 ? QStringLiteral("El Código Bic debe tener al menos 10 caracteres")
                                               : QStringLiteral("El Código Bic no es válido"));
    foco = QStringLiteral("Tbic");
    return false;
  }
  if (!d.iban.isEmpty() && d.iban.size() < 24 && d.iban.startsWith(QLatin1String("ES"))) {
    ModMsgBox::MuestraMensaje(QStringLiteral("El Iban debe tener al menos 24 caracteres"));
    foco = QStringLiteral("Tiban");
    return false;
  }
  return true;
}

void FrmBanEmpLogica::GrabaBanco(DatosBancoEmpresa& d, const DatosBancoEmpresa* cargado) const {
  db::Connection& c = principal();
  db::Transaction t(c);
  if (anadiendo_) {
    c.lockNumbering(QStringLiteral("BancosE"));
    const std::int32_t num = SiguienteNumero();
    c.execute(QStringLiteral("INSERT INTO BancosE (emp_cod, emp_numban, emp_ban, emp_cta, emp_suf, emp_ctactbl, "
                             "iban, bic) VALUES (?,?,?,?,?,?,?,?)"),
              {emp_, num, d.ban, d.cta, d.suf, d.ctaCtbl, d.iban, d.bic});
    d.num = QString::number(num);
  } else {
    if (!cargado) throw db::Error(db::kErrCommand, QStringLiteral("El banco ") + d.num + QStringLiteral(" no se ha leído: no se ha grabado nada."));
    // Only the fields changed here are written; one another workstation
    // changed meanwhile is not written over.
    const auto fila = [](const DatosBancoEmpresa& x) {
      return db::Record{{QStringLiteral("emp_ban"), x.ban},        {QStringLiteral("emp_cta"), x.cta},
                        {QStringLiteral("emp_suf"), x.suf},        {QStringLiteral("emp_ctactbl"), x.ctaCtbl},
                        {QStringLiteral("iban"), x.iban},          {QStringLiteral("bic"), x.bic}};
    };
    const db::RecordSave r = db::saveRecord(
        c, {QStringLiteral("BancosE"), QStringLiteral("emp_cod = ? AND emp_numban = ?"), {emp_, d.num.toInt()}},
        fila(*cargado), fila(d));
    if (r.outcome == db::RecordSave::Missing)
      throw db::Error(0, QStringLiteral("El banco ya no existe: se ha eliminado desde otro puesto."));
    if (r.outcome == db::RecordSave::Conflict)
      throw db::Error(db::kErrCommand,
                      db::textoModificadoPorOtro(
                          "El banco " + d.num,
                          db::captionsOf(r.conflicts, {{QStringLiteral("emp_ban"), QStringLiteral("Banco")},
                                                      {QStringLiteral("emp_cta"), QStringLiteral("Cuenta")},
                                                      {QStringLiteral("emp_suf"), QStringLiteral("Sufijo")},
                                                      {QStringLiteral("emp_ctactbl"), QStringLiteral("Cta contable")},
                                                      {QStringLiteral("iban"), QStringLiteral("Iban")},
                                                      {QStringLiteral("bic"), QStringLiteral("Bic")}})));
  }
  t.commit();
}

void FrmBanEmpLogica::BorraBanco(std::int32_t num) const {
  principal().execute(QStringLiteral("DELETE FROM BancosE WHERE emp_cod = ? AND emp_numban = ?"), {emp_, num});
}

}  // namespace collections
