#!/usr/bin/env python3
# Writes the expected exchange files of the tests. Every field is placed by
# hand at the positions of the file layouts (1-based, inclusive), so the
# files do not come from the program's own formatting.
import os

def registro(ancho, campos):
    r = [' '] * ancho
    for desde, texto in campos:
        for i, ch in enumerate(texto):
            r[desde - 1 + i] = ch
    return ''.join(r)

def der(texto, n):
    return texto.rjust(n)[-n:]

def izq(texto, n):
    return texto.ljust(n)[:n]

def diario(asiento, fecha, sub, contra, concepto, debe, haber, doc=None, tipo=None, rec=None, base=None,
           recti=None, fecha2=False, marca=None):
    c = [(1, der(asiento, 6)), (7, fecha), (15, izq(sub, 12)), (27, izq(contra, 12)), (55, izq(concepto, 25)),
         (239, der(debe, 16)), (255, der(haber, 16))]
    if doc is not None: c.append((96, izq(doc, 8)))
    if tipo is not None: c.append((120, der(tipo, 5)))
    if rec is not None: c.append((125, der(rec, 5)))
    if base is not None: c.append((271, der(base, 16)))
    if recti is not None: c.append((299, izq(recti, 8)))
    if fecha2: c.append((378, fecha))
    if marca is not None: c.append((633, marca))
    return registro(871, c)

def iva(asiento, fecha, sub, concepto, doc, tipo, rec, haber, base, recti='', marca=' '):
    return diario(asiento, fecha, sub, '70000000', concepto, '0.00', haber, doc, tipo, rec, base, recti, True, marca)

def escribe(nombre, registros):
    with open(os.path.join(os.path.dirname(__file__), nombre), 'wb') as f:
        for r in registros:
            f.write(r.encode('cp1252') + b'\r\n')

F = '20210315'
escribe('diario_21.txt', [
    diario('1', F, '43000001', '70000000', 'N/FRA.- A/125', '121.00', '0.00'),
    diario('1', F, '70000000', '43000001', 'N/FRA.- A/125', '0.00', '100.00'),
    iva('1', F, '47700000', 'N/FRA.- A/125', 'A/125', '21.00', '0.00', '21.00', '100.00'),
])
escribe('diario_dos_tipos.txt', [
    diario('1', F, '43000001', '70000000', 'N/FRA.- A/126', '176.00', '0.00'),
    diario('1', F, '70000000', '43000001', 'N/FRA.- A/126', '0.00', '150.00'),
    iva('1', F, '47700021', 'N/FRA.- A/126', 'A/126', '21.00', '0.00', '21.00', '100.00', marca='C'),
    iva('1', F, '47700010', 'N/FRA.- A/126', 'A/126', '10.00', '0.00', '5.00', '50.00', marca='C'),
])
escribe('diario_rectificativa.txt', [
    diario('1', F, '43000001', '70000000', 'N/FRA.- R/3', '-121.00', '0.00'),
    diario('1', F, '70000000', '43000001', 'N/FRA.- R/3', '0.00', '-100.00'),
    iva('1', F, '47700000', 'N/FRA.- R/3', 'R/3', '21.00', '0.00', '-21.00', '-100.00', recti='A/125', marca='D'),
])
escribe('diario_2010.txt', [
    diario('1', '20100630', '43000001', '70000000', 'N/FRA.- A/1', '116.00', '0.00'),
    diario('1', '20100630', '70000000', '43000001', 'N/FRA.- A/1', '0.00', '100.00'),
    iva('1', '20100630', '47700000', 'N/FRA.- A/1', 'A/1', '16.00', '0.00', '16.00', '100.00'),
    diario('2', '20100701', '43000001', '70000000', 'N/FRA.- A/2', '116.00', '0.00'),
    diario('2', '20100701', '70000000', '43000001', 'N/FRA.- A/2', '0.00', '100.00'),
    iva('2', '20100701', '47700000', 'N/FRA.- A/2', 'A/2', '18.00', '0.00', '16.00', '100.00'),
])
escribe('diario_igic.txt', [
    diario('1', F, '43000001', '70000000', 'N/FRA.- A/9', '330.00', '0.00'),
    diario('1', F, '70000000', '43000001', 'N/FRA.- A/9', '0.00', '300.00'),
    iva('1', F, '47700135', 'N/FRA.- A/9', 'A/9', '13.50', '0.00', '13.50', '100.00', marca='C'),
    iva('1', F, '47700095', 'N/FRA.- A/9', 'A/9', '9.50', '0.00', '9.50', '100.00', marca='C'),
    iva('1', F, '47700007', 'N/FRA.- A/9', 'A/9', '7.00', '0.00', '7.00', '100.00', marca='C'),
])
escribe('diario_recargo.txt', [
    diario('1', F, '43012345', '70000000', 'N/FRA.- A/127', '146.70', '0.00'),
    diario('1', F, '70000000', '43012345', 'N/FRA.- A/127', '0.00', '100.00'),
    iva('1', F, '47700000', 'N/FRA.- A/127', 'A/127', '21.00', '5.20', '21.00', '100.00'),
    iva('1', F, '47700000', 'N/FRA.- A/127', 'A/127', '21.00', '5.20', '5.20', '100.00'),
    diario('1', F, '47300000', '70000000', 'N/FRA.- A/127', '15.00', '0.00', 'A/127', '15.00', '0.00', '100.00'),
    diario('1', F, '44012345', '70000000', 'N/FRA.- A/127', '0.00', '35.50'),
])

def subcuenta(cuenta, nombre, nif, domi, pob, pro, cpo, iva, rec, email):
    return registro(436, [(1, izq(cuenta, 12)), (13, izq(nombre, 40)), (53, izq(nif, 15)), (68, izq(domi, 35)),
                          (103, izq(pob, 25)), (128, izq(pro, 20)), (148, izq(cpo, 5)), (208, der(iva, 5)),
                          (213, der(rec, 5)), (233, izq(email, 50)), (383, '1'), (384, 'ES')])

escribe('xsubcta.txt', [
    subcuenta('43000001', 'GARCÍA PEÑA ÁNGELA', '11111111H', 'CL MAYOR 1 2 A', 'MADRID', 'MADRID', '28001',
              '21.00', '0.00', 'angela@ejemplo.es'),
    subcuenta('43000002', 'LOPEZ RUIZ JUAN', '22222222J', 'AV SOL 5  ', 'SEVILLA', 'SEVILLA', '41001',
              '21.00', '5.20', ''),
    subcuenta('43000003', 'MARTIN SANZ LUIS', '33333333P', 'CL LUNA 7  ', 'SORIA', 'SORIA', '42001',
              '21.00', '0.00', ''),
])
