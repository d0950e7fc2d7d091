#!/usr/bin/env python3
"""A Bolvex source database as a Jet 4 file, for the take-over tests and the
benchmark: default office 1 with series 12, and `n` concepts (codes 1..n,
prices with cents). The last table written is "conceptos", so a file cut
short loses its last data pages.

    origen_bolvex.py salida.mdb CASO [N]

CASO: entero (whole file), cortado (cut two pages short), garbled (row 5 of
the concepts cannot be cracked), nan / inf (the price of concept 3),
facturas (one person and N invoices of 3 lines each, 10 concepts), tardia
(the same, and a fourth line of invoice 1 after all the others: the
benchmark's large file), memos (also a table "Notas" of N rows, each with a
memo of 100,000 characters), traspaso (every table the take-over reads with
all its steps: the whole office, one person, one invoice, and N case files
each with an entry and remarks of LARGO characters, 100,000 by default; with
CONCEPTOS concepts, 10 by default).

    origen_bolvex.py salida.mdb traspaso N [LARGO [CONCEPTOS]]"""
import datetime
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mkjet4  # noqa: E402

salida, caso = sys.argv[1], sys.argv[2]
n = int(sys.argv[3]) if len(sys.argv) > 3 else 900
largo = int(sys.argv[4]) if len(sys.argv) > 4 else 100000
conceptos = int(sys.argv[5]) if len(sys.argv) > 5 else 10
w = mkjet4.Writer()
w.table("appCampos", mkjet4.spec(["Cam_Cod_Tabla:LONG"]), [(1,)])
w.table("Municipios", mkjet4.spec(["Mun_ID:LONG", "Mun_Municipio_nombre:TEXT:50"]), [(79, "MADRID")])
if caso == "traspaso":
    # the office with every column of the company's step
    textos = ["des_nif", "des_nombre", "des_Direccion_tipo", "des_Direccion_Calle", "des_Direccion_numero",
              "des_direccion_Piso", "des_direccion_escalera", "des_direccion_puerta", "des_codigo_postal", "des_pueblo",
              "des_provincia", "des_telefono", "des_correo", "Des_Datos_Inscripcion_RM", "Des_Clausula_Informativa",
              "des_ban_entidad", "des_ban_oficina", "des_ban_Dc", "des_ban_cuenta", "Des_Ordenante_Codigo",
              "des_576_ban_entidad", "des_576_ban_oficina", "des_576_ban_Dc", "des_576_ban_cuenta",
              "Des_576_Ordenante_Codigo", "des_dgt_ban_entidad", "des_dgt_ban_oficina", "des_dgt_ban_Dc",
              "des_dgt_ban_cuenta"]
    valores = ["B87654321", "GESTORIA ANA", "CL", "MAYOR", "5", "1", "", "A", "28001", "MADRID", "MADRID",
               "912345678", "g@g.es", "TOMO 1", "CLAUSULA", "2100", "0418", "45", "0200051332", "002", "", "", "",
               "", "", "", "", "", ""]
    w.table("despachos", mkjet4.spec(["Des_id:LONG", "Des_Defecto:BOOL", "Des_Fac_Serie_Defecto:LONG"] +
                                     [c + ":TEXT:50" for c in textos]),
            [(2, False, 7) + ("",) * len(textos), (1, True, 12) + tuple(valores)])
else:
    w.table("despachos", mkjet4.spec(["Des_id:LONG", "Des_Defecto:BOOL", "Des_Fac_Serie_Defecto:LONG"]),
            [(2, False, 7), (1, True, 12)])
w.table("ZerorivuSeries", mkjet4.spec(["Fas_ID:LONG", "ID_Despacho:LONG", "Fas_Etiqueta:TEXT:10",
                                       "Fas_Descripcion:TEXT:50", "Fas_Retencion:DOUBLE", "Fas_Impuesto:DOUBLE"]),
        [(12, 1, "", "SERIE DOCE", 19.0, 21.0), (7, 2, "", "OTRO DESPACHO", 15.0, 21.0)])
columnas = ["Con_id:LONG", "con_nombre:TEXT:50", "con_precio:DOUBLE", "con_aplicar_impuesto:BOOL",
            "con_es_suplido:BOOL"]
filas = []
for i in range(1, (10 if caso in ("facturas", "tardia") else conceptos if caso == "traspaso" else n) + 1):
    precio = 10 + i + 0.25
    if i == 3 and caso == "nan":
        precio = float("nan")
    if i == 3 and caso == "inf":
        precio = 1e308 * 1e308
    filas.append((i, "CONCEPTO %d" % i, precio, i % 2 == 0, False))
w.table("conceptos", mkjet4.spec(columnas), filas, garble_rows=(5,) if caso == "garbled" else ())
if caso in ("facturas", "tardia", "traspaso"):
    facturas = n if caso in ("facturas", "tardia") else 1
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
            [(1, k, 12, k, dia, "11111111H", True, 15.0, False, 0.0, 0) for k in range(1, facturas + 1)])
    precios = (10.005, 25.5, 3.25)
    w.table("ZerorivuApuntes", mkjet4.spec(["Id_despacho:LONG", "fap_id_duderea:LONG", "fap_id:LONG", "fap_fecha:DATE",
                                            "fap_cantidad:DOUBLE", "fap_descripcion:TEXT:100", "fap_precio:DOUBLE",
                                            "fap_es_suplido:BOOL", "fap_impuesto:BOOL", "Fap_ID_Expediente:LONG"]),
            [(1, k, 3 * k + l, dia, 2.0, "LINEA %d DE LA FACTURA %d" % (l + 1, k), precios[l], False, True, 0)
             for k in range(1, facturas + 1) for l in range(3)] +
            ([(1, 1, 3 * facturas + 4, dia, 1.0, "LINEA 4 DE LA FACTURA 1", 7.5, False, True, 0)]
             if caso == "tardia" else []))
if caso == "traspaso":
    w.table("plantillasexpedientes", mkjet4.spec(["plexp_id:LONG", "plexp_descripcion:TEXT:50"]), [(1, "UNA")])
    w.table("Expedientes", mkjet4.spec(["ID_Despacho:LONG", "Exp_ID:LONG", "Exp_ID_Plantilla:LONG",
                                        "Exp_Descripcion:TEXT:100", "Exp_NIF_Cliente:TEXT:15",
                                        "exp_nif_proveedor:TEXT:15", "exp_fac_emitir_a_proveedor:BOOL",
                                        "Exp_Fac_ID:LONG", "Exp_Fac_Fecha:DATE", "Exp_Fac_Aplicar_Retencion:BOOL",
                                        "Exp_Observaciones:MEMO"]),
            [(1, k, 1, "EXPEDIENTE %d" % k, "11111111H", "", False, 1 if k == 1 else 0, dia, False,
              chr(ord("A") + k % 26) * largo) for k in range(1, n + 1)])
    w.table("Apuntes", mkjet4.spec(["ID_Despacho:LONG", "Apu_ID_Expediente:LONG", "apu_id:LONG", "Apu_Clase:TEXT:1",
                                    "Apu_Tipo_Provision:BOOL", "Apu_Descripcion:TEXT:100", "Apu_Fecha:DATE",
                                    "Apu_Debe_Haber:TEXT:1", "Apu_Precio:DOUBLE", "Apu_Impuesto:BOOL",
                                    "Apu_Es_Suplido:BOOL"]),
            [(1, k, k, "L", False, "HONORARIO %d" % k, dia, "D", 12.34, True, False) for k in range(1, n + 1)])
if caso == "memos":
    w.table("Notas", mkjet4.spec(["Not_id:LONG", "Not_texto:MEMO"]),
            [(k, chr(ord("A") + k % 26) * 100000) for k in range(1, n + 1)])
tam = w.save(salida)
if caso == "cortado":
    with open(salida, "r+b") as f:
        f.truncate(tam - 2 * mkjet4.PG)
