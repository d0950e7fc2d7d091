# Writes Albaranes.xls, the delivery-note workbook of the tests: sheets
# "Hoja1" and "20210301"; the second holds two notes of the standard
# one-sheet layout (client, name, employee in column 6, concept in 13, the
# date in 14 as a date cell, then as text). Needs python3-xlwt.
#   /usr/bin/python3 albaranes_xls.py Albaranes.xls
import datetime
import sys
import xlwt

libro = xlwt.Workbook(encoding="utf-8")
libro.add_sheet("Hoja1").write(0, 0, "otra hoja")
hoja = libro.add_sheet("20210301")
fecha = xlwt.easyxf(num_format_str="dd/mm/yyyy")
for c, t in enumerate(["Cliente", "Nombre", "", "", "", "Empleado", "", "", "", "", "", "Precio", "Concepto", "Fecha"]):
    hoja.write(0, c, t)
hoja.write(1, 0, 5)
hoja.write(1, 1, "Ferretería López")
hoja.write(1, 5, 7)
hoja.write(1, 12, 3)
hoja.write(1, 13, datetime.date(2021, 3, 1), fecha)
hoja.write(2, 0, "5")
hoja.write(2, 1, "Ferretería López")
hoja.write(2, 5, "7")
hoja.write(2, 12, "3")
hoja.write(2, 13, "02/03/2021")
hoja.write(3, 11, 12.5)
libro.save(sys.argv[1])
