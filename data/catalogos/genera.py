#!/usr/bin/env python3
"""Writes the catalogs that ship with the installation, one folder per edition.

Countries: the ISO 3166-1 list of the iso-codes package with its Spanish names.
Member states: the EU members of the edition's year, by VAT prefix (Greece
"EL"), Spain left out. Street types and commercial registries: the program's
own lists. Run again after updating iso-codes; the output is committed.
"""
import gettext, json, os, unicodedata
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
iso = json.load(open('/usr/share/iso-codes/json/iso_3166-1.json'))['3166-1']
es = gettext.translation('iso_3166-1', localedir='/usr/share/locale', languages=['es'])

def nombre(c):
    return es.gettext(c['name']).upper()

EU_2021 = ['DE', 'AT', 'BE', 'BG', 'CY', 'HR', 'DK', 'SI', 'EE', 'FI', 'FR', 'EL', 'XI', 'NL', 'HU', 'IT',
           'IE', 'LV', 'LT', 'LU', 'MT', 'PL', 'PT', 'CZ', 'SK', 'RO', 'SE']
EU_2020 = ['DE', 'AT', 'BE', 'BG', 'CY', 'HR', 'DK', 'SI', 'EE', 'FI', 'FR', 'EL', 'GB', 'NL', 'HU', 'IT',
           'IE', 'LV', 'LT', 'LU', 'MT', 'PL', 'PT', 'CZ', 'SK', 'RO', 'SE']
NOMBRES_INTRA = {'EL': 'GRECIA', 'XI': 'IRLANDA DEL NORTE'}

SIGLAS = [('ALDEA', 'ALDEA'), ('ALAM', 'ALAMEDA'), ('APTOS', 'APARTAMENTOS'), ('AVDA', 'AVENIDA'),
          ('BLOQUE', 'BLOQUE'), ('BARRIO', 'BARRIO'), ('CALLE', 'CALLE'), ('CMNO', 'CAMINO'),
          ('COL', 'COLONIA'), ('CTRA', 'CARRETERA'), ('CSRIO', 'CASERIO'), ('CUSTA', 'CUESTA'),
          ('CHLET', 'CHALET'), ('EDIFC', 'EDIFICIO'), ('GTA', 'GLORIETA'), ('GRUPO', 'GRUPO'),
          ('LUGAR', 'LUGAR'), ('MERC', 'MERCADO'), ('PBDO', 'POBLADO'), ('POLIG', 'POLIGONO'),
          ('PSAJE', 'PASAJE'), ('PQUE', 'PARQUE'), ('PROL', 'PROLONGACION'), ('PASEO', 'PASEO'),
          ('PLAZA', 'PLAZA'), ('RBLA', 'RAMBLA'), ('RONDA', 'RONDA'), ('TRVA', 'TRAVESIA'),
          ('URB', 'URBANIZACION')]

PROVINCIAS = ['ARABA/ALAVA', 'ALBACETE', 'ALICANTE', 'ALMERIA', 'AVILA', 'BADAJOZ', 'ILLES BALEARS', 'BARCELONA',
              'BURGOS', 'CACERES', 'CADIZ', 'CASTELLON', 'CIUDAD REAL', 'CORDOBA', 'A CORUÑA', 'CUENCA', 'GIRONA',
              'GRANADA', 'GUADALAJARA', 'GIPUZKOA', 'HUELVA', 'HUESCA', 'JAEN', 'LEON', 'LLEIDA', 'LA RIOJA',
              'LUGO', 'MADRID', 'MALAGA', 'MURCIA', 'NAVARRA', 'OURENSE', 'ASTURIAS', 'PALENCIA', 'LAS PALMAS',
              'PONTEVEDRA', 'SALAMANCA', 'SANTA CRUZ DE TENERIFE', 'CANTABRIA', 'SEGOVIA', 'SEVILLA', 'SORIA',
              'TARRAGONA', 'TERUEL', 'TOLEDO', 'VALENCIA', 'VALLADOLID', 'BIZKAIA', 'ZAMORA', 'ZARAGOZA', 'CEUTA',
              'MELILLA']

def lista(nombre_lista, etiqueta, filas):
    out = ['  <%s>' % nombre_lista]
    out += ['    <%s Clave=%s>%s</%s>' % (etiqueta, quoteattr(c), escape(n), etiqueta) for c, n in filas]
    out.append('  </%s>' % nombre_lista)
    return out

def escribe(carpeta, fichero, raiz, cuerpo):
    os.makedirs(carpeta, exist_ok=True)
    with open(os.path.join(carpeta, fichero), 'w', encoding='utf-8') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<%s>\n' % raiz)
        f.write('\n'.join(cuerpo) + '\n</%s>\n' % raiz)

paises = sorted(((c['alpha_2'], nombre(c)) for c in iso), key=lambda p: p[0])
por_clave = dict(paises)
for anio, intra in (('2021', EU_2021), ('2020', EU_2020)):
    carpeta = os.path.join(HERE, anio)
    filas = list(paises)
    if anio == '2021':
        filas.append(('XI', 'IRLANDA DEL NORTE'))
    escribe(carpeta, 'paises347.xml', 'Catalogos', lista('Paises', 'Pais', filas) + lista('Siglas', 'Sigla', SIGLAS))
    escribe(carpeta, 'paisesintra.xml', 'Catalogos',
            lista('codigopais', 'Pais', [(c, NOMBRES_INTRA.get(c, por_clave.get(c, c))) for c in intra]))
    escribe(carpeta, 'registro.xml', 'Catalogos',
            lista('Registro', 'Registro', [('%02d' % (i + 1), 'REGISTRO MERCANTIL DE ' + p)
                                           for i, p in enumerate(PROVINCIAS)]))
