#!/usr/bin/env python3
"""A Bolvex source database as a Jet 4 file, for the take-over tests and the
benchmark: default office 1 with series 12, and `n` concepts (codes 1..n,
prices with cents). The last table written is "conceptos", so a file cut
short loses its last data pages.

    origen_bolvex.py salida.mdb CASO [N]

CASO: entero (whole file), cortado (cut two pages short), garbled (row 5 of
the concepts cannot be cracked), nan / inf (the price of concept 3),
memos (N concepts, each with a long name in a memo column of its own)."""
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
if caso == "memos":
    columnas.append("con_notas:MEMO")
filas = []
for i in range(1, n + 1):
    precio = 10 + i + 0.25
    if i == 3 and caso == "nan":
        precio = float("nan")
    if i == 3 and caso == "inf":
        precio = 1e308 * 1e308
    fila = [i, "CONCEPTO %d" % i, precio, i % 2 == 0, False]
    if caso == "memos":
        fila.append(("NOTA DEL CONCEPTO %d " % i) * 40)
    filas.append(tuple(fila))
w.table("conceptos", mkjet4.spec(columnas), filas, garble_rows=(5,) if caso == "garbled" else ())
tam = w.save(salida)
if caso == "cortado":
    with open(salida, "r+b") as f:
        f.truncate(tam - 2 * mkjet4.PG)
