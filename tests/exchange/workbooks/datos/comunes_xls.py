# Writes Comunes.xls, a hostile workbook of the tests: one shared string of
# 8,000 characters named by 20,000 cells (a file of a few hundred KB whose
# cells, each copied, would take hundreds of megabytes). Needs python3-xlwt.
#   /usr/bin/python3 comunes_xls.py Comunes.xls
import sys
import xlwt

libro = xlwt.Workbook(encoding="utf-8")
hoja = libro.add_sheet("Hoja1")
texto = "x" * 8000
for f in range(1000):
    for c in range(20):
        hoja.write(f, c, texto)
libro.save(sys.argv[1])
