// The invoice text print run: rows, printer, print file, preview or print.

#include "collections/Formatrec.h"
#include "collections/Matricial.h"
#include "foundation/Estado.h"
#include "invoicing/textforms/FormatfacTexto.h"
#include "seam/MessageSeam.h"

#include <QRegularExpression>
#include <stdexcept>

namespace Formatfac {

namespace {

constexpr int kInformacion = 64;
constexpr int kError = 16;

// The ticket printer of the settings, matched without regard to case against
// the queues the system knows; empty when none matches.
QString impresoraTicket(const QString& nombre) {
  if (nombre.trimmed().isEmpty()) return {};
  for (const QString& q : Matricial::Salida().impresoras())
    if (q.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return q;
  return {};
}

}  // namespace

bool ImprimeZerorivuTexto(const QString& codigo, const QString& modo, const QString& tabla,
                          std::vector<Emitir::FacturaEmitida>* escritas) {
  if (escritas) escritas->clear();
  // The code names the print file and the table comes from the program: plain names only.
  static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!nombre.match(codigo).hasMatch() || !nombre.match(tabla).hasMatch())
    throw std::invalid_argument("ImprimeZerorivuTexto: código o tabla no válidos");

  db::Connection& c = MMain::ConexionBDEmpresa();
  auto rs = c.query("SELECT * FROM " + tabla + " ORDER BY OrdenFila");
  if (rs->eof()) {
    seam::message(QStringLiteral("No existen zerorivu en el rango especificado."), kInformacion);
    return false;
  }
  const Ajustes ajustes = Ajustes::Lee();
  const bool imprime = modo == QLatin1String("I");
  if (imprime) {
    if (ajustes.chkticket != 0) {
      const QString ticket = impresoraTicket(ajustes.impresora);
      if (!ticket.isEmpty()) Matricial::PonImpresoraActual(ticket);
    } else if (!Matricial::EligeImpresora()) {
      return false;  // cancelled: nothing printed, nothing marked
    }
  }

  const QString ruta = FicheroImpresion(codigo);
  Escrito escrito;
  try {
    escrito = EscribeZerorivu(codigo, modo, *rs, ajustes);
    for (const QString& aviso : escrito.avisos) seam::message(aviso, kInformacion);
    TextoPlano::Fichero f;
    f.lineas() = escrito.lineas;
    f.escribe(ruta);
  } catch (const std::exception& e) {
    if (!imprime) throw;
    const db::Error* de = dynamic_cast<const db::Error*>(&e);
    seam::message("No se han podido imprimir las zerorivu: " +
                      (de ? db::UserText(*de) : QString::fromUtf8(e.what())),
                  kError);
    return false;
  }
  if (!imprime) {
    Formatrec::VistaPrevia(ruta);
  } else if (!Matricial::ImprimeFicheroTexto(ruta, false, false)) {
    return false;
  }
  if (escritas) *escritas = escrito.escritas;
  return true;
}

}  // namespace Formatfac
