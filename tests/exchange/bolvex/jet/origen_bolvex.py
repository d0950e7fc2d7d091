#!/usr/bin/env python3
"""A Bolvex source database as a Jet 4 file, for the take-over tests and the
benchmark: default office 1 with series 12, and `n` concepts (codes 1..n,
prices with cents). The last table written is "conceptos", so a file cut
short loses its last data pages.

    origen_bolvex.py salida.mdb CASO [N]

CASO: entero (whole file), cortado (cut two pages short), garbled (row 5 of
the concepts cannot be cracked), nan / inf (the price of concept 3),
facturas (one person and N invoices of 3 lines each, 10 concepts: the
benchmark's large file), memos (also a table "Notas" of N rows, each with a
memo of 100,000 characters)."""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mkjet4  # noqa: E402

salida, caso = sys.argv[1], sys.argv[2]
n = int(sys.argv[3]) if len(sys.argv) > 3 else 900
w = mkjet4.Writer()
w.table("appCampos", mkjet4.spec(["Cam_Cod_Tabla:LONG"]), [(1,)])
w.table("Municipios", mkjet4.spec(["Mun_ID:LONG", "Mun_Municipio_nombre:TEXT:50"]), [(79, "MADRID")])
w.table("despachos", mkjet4.spec(["Des_id:LONG", "Des_Defecto:BOOL", "Des_Fac_Serie_Defecto:LONG"]),
        [(2, False, 7), (1, True, 12)])
w.table("ZerorivuSeries", mkjet4.spec(["Fas_ID:LONG", "ID_Despacho:LONG", "Fas_Etiqueta:TEXT:10",
                                       "Fas_Descripcion:TEXT:50", "Fas_Retencion:DOUBLE", "Fas_Impuesto:DOUBLE"]),
        [(12, 1, "", "SERIE DOCE", 19.0, 21.0), (7, 2, "", "OTRO DESPACHO", 15.0, 21.0)])
columnas = ["Con_id:LONG", "con_nombre:TEXT:50", "con_precio:DOUBLE", "con_aplicar_impuesto:BOOL",
            "con_es_suplido:BOOL"]
filas = []
for i in range(1, (10 if caso == "facturas" else n) + 1):
    precio = 10 + i + 0.25
    if i == 3 and caso == "nan":
        precio = float("nan")
    if i == 3 and caso == "inf":
        precio = 1e308 * 1e308
    filas.append((i, "CONCEPTO %d" % i, precio, i % 2 == 0, False))
w.table("conceptos", mkjet4.spec(columnas), filas, garble_rows=(5,) if caso == "garbled" else ())
if caso == "facturas":
    texto = ["per_nif", "per_sexo", "per_Nombre", "per_apellido_1", "per_apellido_2", "per_alias", "per_bco_entidad",
             "per_bco_oficina", "Per_bco_dc", "Per_bco_Cuenta", "Per_Conta_Cuenta"]
    personas = [c + ":TEXT:50" for c in texto] + [
        "per_campo_libre_01:BOOL", "per_campo_libre_02:BOOL", "per_campo_libre_03:BOOL", "per_fecha_nacimiento:DATE"] + [
        c + ":TEXT:50" for c in ["per_rep_nif", "per_nif_anagrama"]] + ["per_autonomo:BOOL"] + [
        c + ":TEXT:50" for c in ["per_Codigo_iae", "per_direccion_tipo", "per_direccion_calle", "Per_direccion_numero",
                                 "per_direccion_Piso", "per_direccion_puerta", "per_direccion_escalera",
                                 "per_codigo_postal"]] + ["Per_poblacion:LONG"] + [
        c + ":TEXT:50" for c in ["Per_pueblo", "Per_provincia", "per_telefono", "per_fax", "per_correo",
                                 "per_rep_concepto", "per_rep_doc_acreditativo"]]
    w.table("Personas", mkjet4.spec(personas),
            [("11111111H", "V", "ANA", "GARCIA", "LOPEZ", "", "", "", "", "", "", False, False, False, None, "", "",
              False, "", "CL", "MAYOR", "1", "", "", "", "28001", 79, "", "", "", "", "", "", "")])
    dia = datetime.date(2021, 3, 1)
    w.table("Zerorivu", mkjet4.spec(["Id_despacho:LONG", "fac_id:LONG", "fac_id_serie:LONG", "fac_serie_numero:LONG",
                                     "fac_fecha:DATE", "fac_nif_cliente:TEXT:15", "fac_retencion:BOOL",
                                     "fac_por_retencion:DOUBLE", "fac_cobrada:BOOL", "fac_total_pagado:DOUBLE",
                                     "fac_Contabilizado:LONG"]),
            [(1, k, 12, k, dia, "11111111H", True, 15.0, False, 0.0, 0) for k in range(1, n + 1)])
    precios = (10.005, 25.5, 3.25)
    w.table("ZerorivuApuntes", mkjet4.spec(["Id_despacho:LONG", "fap_id_duderea:LONG", "fap_id:LONG", "fap_fecha:DATE",
                                            "fap_cantidad:DOUBLE", "fap_descripcion:TEXT:100", "fap_precio:DOUBLE",
                                            "fap_es_suplido:BOOL", "fap_impuesto:BOOL", "Fap_ID_Expediente:LONG"]),
            [(1, k, 3 * k + l, dia, 2.0, "LINEA %d DE LA FACTURA %d" % (l + 1, k), precios[l], False, True, 0)
             for k in range(1, n + 1) for l in range(3)])
if caso == "memos":
    w.table("Notas", mkjet4.spec(["Not_id:LONG", "Not_texto:MEMO"]),
            [(k, chr(ord("A") + k % 26) * 100000) for k in range(1, n + 1)])
tam = w.save(salida)
if caso == "cortado":
    with open(salida, "r+b") as f:
        f.truncate(tam - 2 * mkjet4.PG)
