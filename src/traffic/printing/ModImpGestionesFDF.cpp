#include "traffic/printing/ModImpGestionesFDF.h"

#include "db/Database.h"
#include "foundation/Estado.h"
#include "foundation/TorRCom.h"
#include "output/Fdf.h"
#include "traffic/documents/ClsTramites.h"
#include "traffic/vehicledata/ModImpVeh.h"
#include "ui/dialogs/ModMsgBox.h"

#include <QDir>
#include <stdexcept>

namespace ModImpGestionesFDF {

namespace {

const QString kSi = QString::fromUtf8("Sí");
const QString kDirCon = QStringLiteral("Rakoval.dbo.DirCon");

QString texto(const QVariant& v) { return TorRCom::TextoNoNulo(v); }
std::int32_t entero(const QVariant& v) { return TorRCom::NumeroNoNulo(v).toInt(); }
// A code stored as text ("3", " 3") or as a number.
int codigo(const QVariant& v, int siVacio = -1) {
  bool ok = false;
  const int n = texto(v).trimmed().toInt(&ok);
  return ok ? n : siVacio;
}
bool edicion2020() { return MMain::Ejercicio == QLatin1String("2020"); }

// A date as the forms print it; a missing date (NULL, not a date, the empty
// date of 1900 or before) gives no text, so that no field is written.
QString fechaTexto(const QVariant& v) {
  const QDateTime d = TorRCom::FechaNoNula(v);
  if (d == TorRCom::FechaCero() || !d.isValid()) return {};
  return d.date().toString(QStringLiteral("dd/MM/yyyy"));
}
QString fechaTexto(const QDate& d) { return d.isValid() ? fechaTexto(QVariant(d)) : QString(); }

db::RecordsetPtr consulta(const QString& sql, const db::Params& p) {
  return MMain::ConexionBDEmpresa().query(sql, p);
}

// A business name stored as first surname: the name takes it.
void reglaEmpresa(QString& nombre, QString& apellido1, const QString& apellido2, QString* fecNac) {
  if (!apellido2.trimmed().isEmpty() || !nombre.trimmed().isEmpty()) return;
  nombre = apellido1;
  apellido1.clear();
  if (fecNac) fecNac->clear();
}

// The marks of a person's representative by the capacity it acts in.
void reglaRepresentante(DatosSolicitud& d, const QString& nifRep, const QString& condicion) {
  if (nifRep.isEmpty()) return;
  d.NIFTutor = nifRep;
  const bool menor = condicion.contains(QLatin1String("PATRIA")) || condicion.contains(QLatin1String("TUTELA")) ||
                     condicion.contains(QLatin1String("POTESTAD"));
  d.MenorEdad = menor ? kSi : QString();
  d.OtrasCausas = menor ? QString() : kSi;
}

// The person's address when the vehicle has none.
void domicilioPersona(DatosSolicitud& d, const db::Recordset& rs) {
  d.Signatura = texto(rs.value("Dir_sig"));
  d.Calle = texto(rs.value("Dir_dom"));
  d.CodPostal = texto(rs.value("Dir_cpo"));
  d.Numero = texto(rs.value("Dir_num"));
  d.Bloque = texto(rs.value("Dir_blq"));
  d.Portal = texto(rs.value("Dir_portal"));
  d.Escalera = texto(rs.value("Dir_esc"));
  d.Planta = texto(rs.value("Dir_pis"));
  d.Puerta = texto(rs.value("Dir_pue"));
  d.KM.clear();
  d.Municipio = texto(rs.value("Dir_pueblo"));
  d.Poblacion = texto(rs.value("Dir_pob"));
  d.Provincia = PrimeraMayuscula(texto(rs.value("Dir_pro")));
}

void fechaFirma(DatosSolicitud& d, QDate fecha, bool anioTresCifras) {
  if (!fecha.isValid() || fecha.year() <= 1900) fecha = Hoy()();
  d.Dia = QString::number(fecha.day());
  d.Mes = NombreMes(fecha.month());
  d.Anio = anioTresCifras ? ("000" + QString::number(fecha.year())).right(3) : QString::number(fecha.year());
}

QString une(std::initializer_list<QString> partes, const QString& separador = QStringLiteral(" ")) {
  return QStringList(partes).join(separador);
}

}  // namespace

void MuestraError(const std::exception& e) {
  int numero = 0;
  QString descripcion = QString::fromUtf8(e.what());
  if (const auto* d = dynamic_cast<const db::Error*>(&e)) {
    numero = d->number();
    descripcion = db::UserText(*d);
  }
  if (numero == 32755) return;
  // A plain box: OK only, no icon.
  seam::message("Error:" + QString::number(numero) + "\r\n" + descripcion, 0, MMain::TituloAplicacion);
}

namespace {

void aviso(const QString& texto) { ModMsgBox::MuestraMensaje(texto, 64, QString()); }

}  // namespace

std::function<QDate()>& Hoy() {
  static std::function<QDate()> h = [] { return QDate::currentDate(); };
  return h;
}

QString NombreMes(int mes) {
  static const char* const kMeses[12] = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                         "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  return mes >= 1 && mes <= 12 ? QString::fromLatin1(kMeses[mes - 1]) : QString();
}

QString TextoServicio(int c) {
  static const char* const kServicios[25] = {
      "B-00 S. Particular Sin especificar", "A-00 Público Sin especificar", "A-04 Taxi",
      "A-02 Alquiler CON conductor",        "A-01 Alquiler SIN conductor",  "A-03 Aprendizaje conducción",
      "B-06 Agrícola",                      "B-09 Obras",                   "A-12 Transporte escolar",
      "A-10 Mercancías peligrosas",         "A-07 Ambulancia",              "A-08 Funerario",
      "A-11 Basurero",                      "A-13 Policía",                 "A-14 Bomberos",
      "A-15 Protección civil y salvamento", "A-16 Ministerio de Defensa",   "B-17 Vivienda",
      "A-18 Actividad económica",           "B-18 Actividad económica",     "B-19 Recreativo",
      "A-20 Mercancías perecederas",        "B-21 Vehículo de ferias",      "A-05 Auxilio en carretera",
      "B-09 Obras"};
  return c >= 0 && c <= 24 ? QString::fromUtf8(kServicios[c]) : QString();
}

QString PrimeraMayuscula(const QString& t) {
  if (t.isEmpty()) return t;
  QString r = t.toLower();
  r[0] = r[0].toUpper();
  return r;
}

DatosSolicitud InicializaDatos() {
  DatosSolicitud d;
  d.DGT1 = d.DGT2 = d.DGT3 = kSi;
  return d;
}

bool CargaExpediente(DatosSolicitud& d, std::int32_t expediente) {
  auto rs = consulta("SELECT Exp_ref, Exp_cli, Exp_FPres FROM Expedien WHERE Exp_TipoE = 'G' AND Exp_num = ?",
                     {expediente});
  if (rs->eof()) return false;
  d.ReferenciaVehiculo = texto(rs->value("Exp_ref"));
  d.CodigoCliente = entero(rs->value("Exp_cli"));
  const QDateTime f = TorRCom::FechaNoNula(rs->value("Exp_FPres"));
  fechaFirma(d, f == TorRCom::FechaCero() ? QDate() : f.date(), false);
  return true;
}

bool CargaVehiculo(DatosSolicitud& d, const QString& referencia) {
  auto rs = consulta("SELECT Ref_bas, Ref_mat, Ref_nive, Ref_sig, Ref_dom, Ref_num, Ref_esc, Ref_piso, Ref_letra, "
                     "Ref_pob, Ref_pro, Ref_cp, Ref_pueblo FROM Referen WHERE Ref_cod = ?",
                     {referencia});
  if (rs->eof()) return false;
  d.Matricula = referencia;
  d.FecMatri = fechaTexto(rs->value("Ref_mat"));
  d.Bastidor = texto(rs->value("Ref_bas"));
  d.Nive = texto(rs->value("Ref_nive"));
  d.Signatura = texto(rs->value("Ref_sig"));
  d.Calle = texto(rs->value("Ref_dom"));
  d.CodPostal = texto(rs->value("Ref_cp"));
  d.Numero = texto(rs->value("Ref_num"));
  d.Bloque.clear();
  d.Portal.clear();
  d.Escalera = texto(rs->value("Ref_esc"));
  d.Planta = texto(rs->value("Ref_piso"));
  d.Puerta = texto(rs->value("Ref_letra"));
  d.KM.clear();
  d.Municipio = texto(rs->value("Ref_pob"));
  d.Poblacion = texto(rs->value("Ref_pueblo"));
  d.Provincia = PrimeraMayuscula(texto(rs->value("Ref_pro")));
  return true;
}

bool CargaCliente(DatosSolicitud& d, std::int32_t cliente, std::int16_t tipo) {
  auto rs = consulta("SELECT Clientes.Cli_nif, Dir_ape1, Dir_ape2, Dir_nom, Dir_fnac, Dir_sig, Dir_dom, Dir_num, "
                     "Dir_pis, Dir_pue, Dir_esc, Dir_cpo, Dir_pro, Dir_pob, Dir_pueblo, Dir_blq, Dir_portal, "
                     "Dir_NifRep, Dir_NDirRep, Dir_ConRep, Cli_IAE, Cli_Epi, Dir_email, Dir_tel FROM Clientes "
                     "INNER JOIN " + kDirCon + " DirCon ON Clientes.Cli_nif = DirCon.Dir_nif AND "
                     "Clientes.Cli_ndircli = DirCon.Dir_ndir WHERE Clientes.Cli_cod = ?",
                     {cliente});
  if (rs->eof()) return false;
  d.Nombre = texto(rs->value("Dir_nom"));
  d.NIF = texto(rs->value("Cli_nif"));
  d.FecNac = fechaTexto(rs->value("Dir_fnac"));
  d.Apellido1 = texto(rs->value("Dir_ape1"));
  d.Apellido2 = texto(rs->value("Dir_ape2"));
  d.CorreoElectronico = texto(rs->value("Dir_email"));
  reglaEmpresa(d.Nombre, d.Apellido1, d.Apellido2, &d.FecNac);
  d.NifRepresentante = texto(rs->value("Dir_NifRep"));
  d.CondicionRepresentante = texto(rs->value("Dir_ConRep"));
  if (!d.NifRepresentante.isEmpty()) {
    d.NDirRepresentante = entero(rs->value("Dir_NDirRep"));
    reglaRepresentante(d, d.NifRepresentante, d.CondicionRepresentante);
  }
  d.IAE = texto(rs->value("Cli_IAE"));
  d.DescripcionIAE = texto(rs->value("Cli_Epi"));
  d.TelfInt = texto(rs->value("Dir_tel"));
  if (d.Calle.isEmpty()) domicilioPersona(d, *rs);
  d.En = texto(rs->value("Dir_pob"));
  // A registration is requested by the representative, when there is one,
  // at the client's address and telephone.
  if (tipo == 3 && !d.NifRepresentante.isEmpty()) {
    auto rep = consulta("SELECT Dir_ape1, Dir_ape2, Dir_nom, Dir_fnac, Dir_email FROM " + kDirCon +
                            " DirCon WHERE Dir_nif = ? AND Dir_ndir = ?",
                        {d.NifRepresentante, d.NDirRepresentante});
    if (!rep->eof()) {
      d.Nombre = texto(rep->value("Dir_nom"));
      d.NIF = d.NifRepresentante;
      d.FecNac = fechaTexto(rep->value("Dir_fnac"));
      d.Apellido1 = texto(rep->value("Dir_ape1"));
      d.Apellido2 = texto(rep->value("Dir_ape2"));
      d.CorreoElectronico = texto(rep->value("Dir_email"));
    }
  }
  return true;
}

bool CargaVendedor(DatosSolicitud& d, const QString& nifVendedor, std::int32_t nDirVendedor,
                   const QString& nifCompraventa, std::int32_t nDirCompraventa) {
  auto presente = [](const QString& n) { return !n.trimmed().isEmpty() && n.trimmed() != QLatin1String("0"); };
  QString nif;
  std::int32_t nDir = 0;
  if (presente(nifVendedor)) {
    nif = nifVendedor;
    nDir = nDirVendedor;
    d.VendedorCompraventa = false;
  } else if (presente(nifCompraventa)) {
    nif = nifCompraventa;
    nDir = nDirCompraventa;
    d.VendedorCompraventa = true;
  }
  auto rs = consulta("SELECT Dir_nom, Dir_ape1, Dir_ape2 FROM " + kDirCon + " DirCon WHERE Dir_nif = ? AND Dir_ndir = ?",
                     {nif, nDir});
  if (rs->eof()) return false;
  d.NIFV = nif;
  d.NombreV = texto(rs->value("Dir_nom"));
  d.Apellido1V = texto(rs->value("Dir_ape1"));
  d.Apellido2V = texto(rs->value("Dir_ape2"));
  reglaEmpresa(d.NombreV, d.Apellido1V, d.Apellido2V, nullptr);
  return true;
}

bool CargaDocMatriculacion(DatosSolicitud& d, std::int32_t expediente) {
  auto rs = consulta("SELECT Mat_Ser, Mat_TMatri, Mat_CEMat, Mat_CEMAgri, Mat_NifCond, Dir_nom, Dir_ape1, Dir_ape2 "
                     "FROM DocMat LEFT JOIN " + kDirCon + " DirCon ON DirCon.Dir_nif = DocMat.Mat_NifCond AND "
                     "DirCon.Dir_ndir = DocMat.Mat_NDirCond WHERE DocMat.Mat_Exp = ?",
                     {expediente});
  if (rs->eof()) return false;
  d.ServicioDestino = TextoServicio(codigo(rs->value("Mat_Ser"), 0));
  d.CET = texto(rs->value("Mat_CEMat"));
  d.CEMA = texto(rs->value("Mat_CEMAgri"));
  const int clase = codigo(rs->value("Mat_TMatri"), 0);
  (clase == 4 ? d.Turistica : clase == 5 ? d.Historica : d.Ordinaria) = kSi;
  const QString conductor = texto(rs->value("Mat_NifCond"));
  if (!conductor.isEmpty()) {
    d.CondHabitual = kSi;
    d.NIFNIE = conductor;
    d.NombreCH = texto(rs->value("Dir_nom"));
    d.Apellido1CH = texto(rs->value("Dir_ape1"));
    d.Apellido2CH = texto(rs->value("Dir_ape2"));
  }
  return true;
}

bool CargaDocBajaTransferencia(DatosSolicitud& d, std::int32_t expediente) {
  auto rs = consulta("SELECT Baja_Ser, Baja_TActuacion, Baja_MTrans, Baja_NifA, Baja_CEMAgri, Dir_nom, Dir_ape1, "
                     "Dir_ape2, Dir_sig, Dir_dom, Dir_num, Dir_pis, Dir_pue, Dir_esc, Dir_blq, Dir_portal, Dir_cpo, "
                     "Dir_pro, Dir_pob, Dir_pueblo, Dir_NifRep, Dir_ConRep, Dir_fnac, Dir_email, Dir_tel FROM DocBaja "
                     "LEFT JOIN " + kDirCon + " DirCon ON DirCon.Dir_nif = DocBaja.Baja_NifA AND "
                     "DirCon.Dir_ndir = DocBaja.Baja_NDirA WHERE DocBaja.Baja_Exp = ?",
                     {expediente});
  if (rs->eof()) return false;
  d.ServicioDestino = TextoServicio(codigo(rs->value("Baja_Ser"), 0));
  d.CEMA = texto(rs->value("Baja_CEMAgri"));
  d.CompradorCompraventa = codigo(rs->value("Baja_MTrans")) == 4;
  d.VendedorCompraventa = codigo(rs->value("Baja_TActuacion"), 0) != 0;
  // The client hands the vehicle over.
  d.NIFV = d.NIF;
  d.NombreV = d.Nombre;
  d.Apellido1V = d.Apellido1;
  d.Apellido2V = d.Apellido2;
  reglaEmpresa(d.NombreV, d.Apellido1V, d.Apellido2V, nullptr);
  // The acquirer is the person concerned: its own telephone and
  // representative, none of the client's activity or marks.
  d.Nombre = texto(rs->value("Dir_nom"));
  d.NIF = texto(rs->value("Baja_NifA"));
  d.FecNac = fechaTexto(rs->value("Dir_fnac"));
  d.Apellido1 = texto(rs->value("Dir_ape1"));
  d.Apellido2 = texto(rs->value("Dir_ape2"));
  d.CorreoElectronico = texto(rs->value("Dir_email"));
  reglaEmpresa(d.Nombre, d.Apellido1, d.Apellido2, &d.FecNac);
  d.TelfInt = texto(rs->value("Dir_tel"));
  d.DescripcionIAE.clear();
  d.MenorEdad.clear();
  d.OtrasCausas.clear();
  d.NIFTutor.clear();
  d.NifRepresentante = texto(rs->value("Dir_NifRep"));
  d.CondicionRepresentante = texto(rs->value("Dir_ConRep"));
  reglaRepresentante(d, d.NifRepresentante, d.CondicionRepresentante);
  d.IAE.clear();
  if (d.Calle.isEmpty()) domicilioPersona(d, *rs);
  return true;
}

bool CargaDocBaja(DatosSolicitud& d, std::int32_t expediente) {
  auto rs = consulta("SELECT Baja_Temp, Baja_TMotivos, Baja_DMotivos, Baja_Tasa FROM DocBaja WHERE Baja_Exp = ?",
                     {expediente});
  if (rs->eof()) return false;
  d.TasaBaja = texto(rs->value("Baja_Tasa"));
  if (entero(rs->value("Baja_Temp")) == 1) {
    switch (codigo(rs->value("Baja_TMotivos"))) {
      case 0: d.TVoluntaria = kSi; break;
      case 1: d.TSustraccion = kSi; break;
      case 2: d.TFinArrend = kSi; break;
      default: break;
    }
  } else {
    switch (codigo(rs->value("Baja_DMotivos"))) {
      case 0: d.DVoluntaria = kSi; break;
      case 1: d.DExportacion = kSi; break;
      case 2: d.DTransitoC = kSi; break;
      default: break;
    }
  }
  return true;
}

bool CargaDocTransferencia(DatosSolicitud& d, std::int32_t expediente) {
  auto rs = consulta("SELECT Trans_CETrans, Trans_CEMAgri, Trans_Ser, Trans_EsCVta, Ref_uso, Trans_NCVta, "
                     "Trans_NDirCV, Trans_NVend, Trans_NDirV, Trans_CambSer, Trans_SerNue, Trans_TCmbSer "
                     "FROM DocTrans WHERE Trans_Exp = ?",
                     {expediente});
  if (rs->eof()) return false;
  // The transfer window stores these flags as "S"; rows of older versions may hold 1.
  auto marcado = [&](const char* c) {
    const QString v = texto(rs->value(c)).trimmed();
    return v == QLatin1String("S") || v == QLatin1String("1");
  };
  d.CambioServicio = marcado("Trans_CambSer");
  d.TasaCambioServicio = texto(rs->value("Trans_TCmbSer"));
  if (d.CambioServicio) {
    d.ServicioDestino = TextoServicio(codigo(rs->value("Trans_SerNue"), 0));
    d.ServicioAnterior = TextoServicio(codigo(rs->value("Trans_Ser"), 0));
  } else {
    d.ServicioDestino = TextoServicio(codigo(rs->value("Trans_Ser"), 0));
  }
  d.CET = texto(rs->value("Trans_CETrans"));
  if (codigo(rs->value("Ref_uso")) == 1) d.CEMA = texto(rs->value("Trans_CEMAgri"));
  d.CompradorCompraventa = marcado("Trans_EsCVta");
  auto nif = [&](const char* c) {
    const QString v = texto(rs->value(c));
    return v.isEmpty() ? QStringLiteral("0") : v;
  };
  d.NifCompraventa = nif("Trans_NCVta");
  d.NifVendedor = nif("Trans_NVend");
  d.NDirCompraventa = entero(rs->value("Trans_NDirCV"));
  d.NDirVendedor = entero(rs->value("Trans_NDirV"));
  return true;
}

QString PlantillaSolicitud(std::int16_t tipo) {
  if (tipo == 3 || tipo == 4) {
    if (edicion2020()) return tipo == 3 ? QStringLiteral("PlantillaSolicitudMatricula") : QStringLiteral("PlantillaSolicitudBaja");
    return QStringLiteral("Plantilla solicitudes 2021");
  }
  return QStringLiteral("Plantilla Transferencia y notificacion");
}

std::vector<std::pair<QString, QString>> CamposSolicitud(const DatosSolicitud& d, std::int16_t tipo) {
  std::vector<std::pair<QString, QString>> c;
  const bool v2020 = edicion2020();
  const bool transmision = tipo == 1 || tipo == 2 || tipo == 5;
  auto campo = [&](const char* nombre, const QString& valor) { c.emplace_back(QString::fromUtf8(nombre), valor); };
  auto marca = [](bool b) { return b ? QStringLiteral("On") : QString(); };
  if (transmision) {
    campo("Transferencia", tipo == 1 ? kSi : QStringLiteral("No"));
    campo("Notificacion", tipo == 1 ? QStringLiteral("No") : kSi);
  }
  if (tipo != 3) campo("Matricula", d.Matricula);
  campo("FecMatri", d.FecMatri);
  if (tipo != 4) {
    campo("ServicioDestino", d.ServicioDestino);
    campo("CET", d.CET);
    campo("CEMA", d.CEMA);
  }
  if (tipo >= 3) campo("Bastidor_NIVE", d.Nive.isEmpty() ? d.Bastidor : d.Nive);
  campo("Signatura", d.Signatura);
  campo("Calle", d.Calle);
  campo("CodPostal", d.CodPostal);
  campo("Numero", d.Numero);
  campo("Bloque", d.Bloque);
  campo("Portal", d.Portal);
  campo("Escalera", d.Escalera);
  campo("Planta", d.Planta);
  campo("Puerta", d.Puerta);
  campo("KM", d.KM);
  campo("Municipio", d.Municipio);
  campo("Poblacion", d.Poblacion);
  campo("Provincia", d.Provincia);
  if (transmision) {
    campo("Interesado", d.CompradorCompraventa ? QStringLiteral("No") : kSi);
    campo("CompraVenta1", d.CompradorCompraventa ? kSi : QString());
  }
  campo("Nombre", d.Nombre);
  campo("NIF", d.NIF);
  campo("FecNac", d.FecNac);
  if (!v2020) campo("TelfInt", d.TelfInt);
  campo("Apellido1", d.Apellido1);
  campo("Apellido2", d.Apellido2);
  campo("Correo electrónico", d.CorreoElectronico);
  if (transmision) {
    campo("MenorEdad", d.MenorEdad);
    campo("OtrasCausas", d.OtrasCausas);
    campo("NIFTutor", d.NIFTutor);
    campo("IAE", d.IAE);
    campo("DescripcionIAE", d.DescripcionIAE);
    campo("Titular", d.VendedorCompraventa ? QString() : kSi);
    campo("CompraVenta2", d.VendedorCompraventa ? kSi : QString());
    campo("NIFV", d.NIFV);
    campo("NombreV", d.NombreV);
    campo("Apellido1V", d.Apellido1V);
    campo("Apellido2V", d.Apellido2V);
  }
  if (tipo == 3) {
    campo("tramite", QStringLiteral("On"));
    campo("Ordinaria", marca(!d.Ordinaria.isEmpty()));
    campo("Historica", marca(!d.Historica.isEmpty()));
    campo("Turistica", marca(!d.Turistica.isEmpty()));
    campo("CondHabitual", d.CondHabitual);
    campo(v2020 ? "NombreCondHabitual" : "NombreCH", d.NombreCH);
    campo(v2020 ? "NIFCondHabitual" : "NIFNIE", d.NIFNIE);
    campo(v2020 ? "Apellido1CondHabitual" : "Apellido1CH", d.Apellido1CH);
    campo(v2020 ? "Apellido2CondHabitual" : "Apellido2CH", d.Apellido2CH);
  }
  if (tipo == 4) {
    campo("TVoluntaria", marca(!d.TVoluntaria.isEmpty()));
    campo("TSustraccion", marca(!d.TSustraccion.isEmpty()));
    campo("TFinArrend", marca(!d.TFinArrend.isEmpty()));
    campo("DVoluntaria", marca(!d.DVoluntaria.isEmpty()));
    campo("DExportacion", marca(!d.DExportacion.isEmpty()));
    campo("DTransitoC", marca(!d.DTransitoC.isEmpty()));
  }
  if (transmision) campo("Vendedor", une({d.Apellido1V, d.Apellido2V, d.NombreV}));
  if (tipo == 1) {
    campo("Comprador", une({d.Apellido1, d.Apellido2, d.Nombre}));
    if (d.CambioServicio)
      campo("OTROSRow1", "Cambio de servicio de " + d.ServicioAnterior + " a " + d.ServicioDestino + "\r\n" +
                             "Tasa cambio servicio: " + d.TasaCambioServicio);
  }
  if (tipo == 3 || tipo == 4) campo("Interesado", une({d.Apellido1, d.Apellido2, d.Nombre}));
  if (tipo == 3) campo("ConductorHabitual", d.NombreCH + " " + d.Apellido1CH + "  " + d.Apellido2CH);
  if (tipo == 3 || tipo == 4) {
    campo("Empadronamiento", v2020 ? QStringLiteral("On") : QStringLiteral("Off"));
    campo("IAE", v2020 ? QStringLiteral("On") : QStringLiteral("Off"));
  }
  if (tipo == 4) campo("OTROS", d.TasaBaja);
  if (transmision) {
    campo("DGT1", d.DGT1);
    campo("DGT2", d.DGT2);
    campo("DGT3", d.DGT3);
  }
  campo("En", d.En);
  campo("a", d.Dia);
  campo("de", d.Mes);
  campo("de_2", d.Anio);
  return c;
}

QString RutaFdf(const QString& plantilla) { return QDir(ModImpVeh::CarpetaFormularios()).filePath(plantilla + ".fdf"); }

void EscribeFdf(const QString& plantilla, const std::vector<std::pair<QString, QString>>& campos) {
  ActBD::AbrirFdf(RutaFdf(plantilla));
  for (const auto& [nombre, valor] : campos) ActBD::EscribirCampoFdf(nombre, valor);
  ModRutPdf::CierreFdf(plantilla + ".PDF");
}

void LanzaModelo(const QString& plantilla) { ModImpVeh::LanzaModelo(plantilla); }

void EscribeSolicitudFdf(const DatosSolicitud& d, std::int16_t tipo, const QString& plantilla) {
  EscribeFdf(plantilla, CamposSolicitud(d, tipo));
  LanzaModelo(plantilla);
}

void ImprimeSolicitud(std::int16_t tipo, std::int32_t expediente) {
  try {
    DatosSolicitud d = InicializaDatos();
    bool cargado = true;
    if (!CargaExpediente(d, expediente)) {
      aviso("No se han podido cargar los datos del expediente");
      cargado = false;
    }
    if (!CargaVehiculo(d, d.ReferenciaVehiculo) && cargado) {
      aviso(QString::fromUtf8("No se han podido cargar los datos del vehículo"));
      cargado = false;
    }
    if (!CargaCliente(d, d.CodigoCliente, tipo)) {
      if (cargado) aviso("No se han podido cargar los datos del cliente");
      return;
    }
    if (!cargado) return;
    bool documento = false;
    switch (tipo) {
      case 1:
      case 2: documento = CargaDocTransferencia(d, expediente); break;
      case 3: documento = CargaDocMatriculacion(d, expediente); break;
      case 4: documento = CargaDocBaja(d, expediente); break;
      case 5: documento = CargaDocBajaTransferencia(d, expediente); break;
      default: break;
    }
    if (!documento) {
      aviso("No se han podido cargar los datos del expediente");
      return;
    }
    if ((tipo == 1 || tipo == 2) &&
        !CargaVendedor(d, d.NifVendedor, d.NDirVendedor, d.NifCompraventa, d.NDirCompraventa)) {
      aviso("No se han podido cargar los datos del vendedor");
      return;
    }
    EscribeSolicitudFdf(d, tipo, PlantillaSolicitud(tipo));
  } catch (const std::exception& e) {
    MuestraError(e);
  }
}

QString PoblacionEmpresa() {
  auto rs = MMain::ConexionPrincipal().query(
      "SELECT Dir_pob FROM empresas INNER JOIN " + kDirCon +
          " DirCon ON empresas.Emp_cif = DirCon.Dir_nif AND empresas.Emp_NDir = DirCon.Dir_NDir "
          "WHERE empresas.emp_cod = ?",
      {MMain::CodEmpresa});
  return rs->eof() ? QString() : texto(rs->value(0));
}

std::vector<std::pair<QString, QString>> CamposTramites(const documentos::ClsTramites& t, const QString& plantilla) {
  std::vector<std::pair<QString, QString>> c;
  const bool v2020 = edicion2020();
  auto campo = [&](const char* nombre2021, const char* nombre2020, const QString& valor) {
    c.emplace_back(QString::fromUtf8(v2020 && nombre2020 ? nombre2020 : nombre2021), valor);
  };
  auto on = [&](const char* nombre) { campo(nombre, nullptr, QStringLiteral("On")); };
  const int tipo = t.TipoTramite;
  if (tipo == 15 || tipo == 17 || tipo == 19) {
    campo("Matricula", "Matrícula", t.Refen);
    campo("FecMatri", "Fecha matriculación", fechaTexto(t.FecMatri));
    campo("Bastidor_NIVE", "BastidorNIVE", t.Bast_NIVE);
  }
  if (tipo != 16) {
    campo("Signatura", "Tipo Vía", t.Sig);
    campo("Calle", "Nombre de la vía", t.Calle);
    campo("CodPostal", "Código Postal", t.CodPos);
    campo("Numero", "Número", t.Numero);
    campo("Bloque", nullptr, t.Bloque);
    campo("Portal", nullptr, t.Portal);
    campo("Escalera", nullptr, t.Escalera);
    campo("Planta", nullptr, t.Planta);
    campo("Puerta", nullptr, t.Puerta);
    campo("KM", nullptr, t.KM);
    campo("Municipio", nullptr, t.Municipio);
    campo("Localidad", nullptr, t.Localidad);
    campo("Provincia", nullptr, t.Provincia);
  }
  campo("Nombre", "NombreRazón social", t.NomInte);
  campo("NIF", "NIFNIECIF", t.NifInte);
  campo("FecNac", "Fecha de nacimiento", fechaTexto(t.FecNacInte));
  if (!v2020) campo("TelfInt", nullptr, t.TelfInte);
  campo("Apellido1", "Apellido 1", t.Ape1Inte);
  campo("Apellido2", "Apellido 2", t.Ape2Inte);
  campo("Correo electrónico", nullptr, t.EmailInte);
  const int motivo = t.MotivoTramite;
  if (tipo == 15) {
    on("tramite1");
    static const char* const kMotivos[] = {"extravío", "deterioro", "sustracción", "cambio domicilio",
                                           "variacion nombre", "variacion tecnicos"};
    if (motivo >= 1 && motivo <= 6) on(kMotivos[motivo - 1]);
  }
  if (tipo == 16) {
    on("tramite2");
    const QString* m[8] = {&t.Matricula1, &t.Matricula2, &t.Matricula3, &t.Matricula4,
                           &t.Matricula5, &t.Matricula6, &t.Matricula7, &t.Matricula8};
    for (int i = 0; i < 8; ++i)
      c.emplace_back(QString::fromUtf8("INFORME DE VEHÍCULOS") + QString::number(i + 1), *m[i]);
  }
  if (tipo == 17) {
    if (t.Matricula1 == QLatin1String("X")) {
      on("tramite4");
      if (motivo == 1) on("AltaVoluntaria");
      if (motivo == 2) on("AltaSustracción");
    } else {
      on("tramite5");
    }
  }
  if (tipo == 18) {
    on("tramite6");
    static const char* const kMotivos[] = {"Veh matriculado", "Veh sin matricular", "traslado extranjero",
                                           "previa matriculacion", "10dias"};
    if (motivo >= 1 && motivo <= 5) on(kMotivos[motivo - 1]);
  }
  if (tipo == 19) {
    campo("NIFNIE", nullptr, t.NifCH);
    campo(v2020 ? "Nombre" : "NombreCH", nullptr, t.NombreCH);
    campo("Apellido1CH", nullptr, t.Ape1CH);
    campo("Apellido2CH", nullptr, t.Ape2CH);
    campo(v2020 ? "ConductorHabitual" : "CondHabitual", nullptr, une({t.NombreCH, t.Ape1CH, t.Ape2CH}));
  }
  if (v2020) {
    on("Empadronamiento");
    on("IAE");
  } else if (plantilla.compare(QLatin1String("PlantillaTramites"), Qt::CaseInsensitive) == 0) {
    campo("Empadronamiento", nullptr, QStringLiteral("Off"));
    campo("IAE", nullptr, QStringLiteral("Off"));
  }
  campo("Interesado", nullptr, une({t.NomInte, t.Ape1Inte, t.Ape2Inte}));
  DatosSolicitud d;
  d.En = PoblacionEmpresa();
  fechaFirma(d, t.FechaPres, false);
  campo("En", nullptr, d.En);
  campo("a", nullptr, d.Dia);
  campo("de", nullptr, d.Mes);
  campo("de_2", nullptr, d.Anio);
  return c;
}

void ImprimeTramites(const documentos::ClsTramites& t, const QString& plantilla) {
  try {
    EscribeFdf(plantilla, CamposTramites(t, plantilla));
    LanzaModelo(plantilla);
  } catch (const std::exception& e) {
    MuestraError(e);
  }
}

DatosSolicitud CargaDatosPlantillaTextos(std::int32_t expediente) {
  DatosSolicitud d = InicializaDatos();
  auto& principal = MMain::ConexionPrincipal();
  auto rep = principal.query("SELECT Rep_ProvProf FROM Repres WHERE rep_emp = ?", {MMain::CodEmpresa});
  if (!rep->eof()) d.ProvinciaProfesional = texto(rep->value(0));
  if (d.ProvinciaProfesional.isEmpty()) {
    auto emp = principal.query("SELECT Dir_pro FROM empresas INNER JOIN " + kDirCon +
                                   " DirCon ON empresas.Emp_cif = DirCon.Dir_nif AND "
                                   "empresas.Emp_NDir = DirCon.Dir_NDir WHERE empresas.emp_cod = ?",
                               {MMain::CodEmpresa});
    d.ProvinciaProfesional = emp->eof() ? QStringLiteral("Lugo") : texto(emp->value(0));
  }
  auto rs = consulta(
      "SELECT Expedien.Exp_ini AS FecExp, " +
          db::concat({"DirCon.Dir_Ape1", "' '", "DirCon.Dir_Ape2", "' '", "DirCon.Dir_nom"}) +
          " AS NomEmp, DirCon.Dir_nif AS CIFEmp, Clientes.Cli_RepNif, DirCon.Dir_nomrep AS NomRep, Referen.Ref_cod, "
          "Referen.Ref_Bas, Gestiones.Ges_tipo, Gestiones.Ges_Des FROM Expedien "
          "INNER JOIN Clientes ON Expedien.Exp_Cli = Clientes.Cli_cod "
          "INNER JOIN " + kDirCon + " DirCon ON Clientes.Cli_nif = DirCon.Dir_nif AND "
          "Clientes.Cli_ndircli = DirCon.Dir_NDir "
          "INNER JOIN Referen ON Expedien.Exp_ref = Referen.Ref_cod "
          "INNER JOIN Gestiones ON Expedien.Exp_ges = Gestiones.Ges_cod WHERE Expedien.Exp_num = ?",
      {expediente});
  if (!rs->eof()) {
    const QDateTime f = TorRCom::FechaNoNula(rs->value("FecExp"));
    if (f != TorRCom::FechaCero()) d.FechaDocumento = f.date();
    d.NomEmp = texto(rs->value("NomEmp"));
    d.CifEmp = texto(rs->value("CIFEmp"));
    d.NomRep = texto(rs->value("NomRep"));
    d.RepNif = texto(rs->value("Cli_RepNif"));
    d.DescripcionGestion = texto(rs->value("Ges_Des"));
    if (entero(rs->value("Ges_tipo")) != 3)
      d.Matricula = texto(rs->value("Ref_cod"));
    else
      d.Bastidor = texto(rs->value("Ref_Bas"));
  }
  d.En = d.ProvinciaProfesional;
  if (!d.FechaDocumento.isValid()) d.FechaDocumento = Hoy()();
  fechaFirma(d, d.FechaDocumento, true);
  return d;
}

std::vector<std::pair<QString, QString>> CamposPlantillaTextos(const DatosSolicitud& d) {
  return {{"Texto1", d.ProvinciaProfesional}, {"Texto2", d.NomEmp},   {"Texto3", d.CifEmp},
          {"Texto4", d.DescripcionGestion},   {"Texto5", d.Matricula}, {"Texto22", d.Bastidor},
          {"Texto6", d.En},                   {"Texto7", d.Dia},       {"Texto8", d.Mes},
          {"Texto9", d.Anio},                 {"Texto10", d.NomRep},   {"Texto11", d.RepNif}};
}

void ImprimePlantillaTextos(std::int32_t expediente, const QString& plantilla) {
  try {
    const DatosSolicitud d = CargaDatosPlantillaTextos(expediente);
    EscribeFdf(plantilla, CamposPlantillaTextos(d));
    LanzaModelo(plantilla);
  } catch (const std::exception& e) {
    MuestraError(e);
  }
}

}  // namespace ModImpGestionesFDF
