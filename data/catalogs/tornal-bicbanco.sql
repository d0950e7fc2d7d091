-- BIC of the Spanish bank entities (the first four digits of a Spanish bank
-- code), public data of the banks themselves; laid out by the installer when
-- the table of catalog "Tornal" is empty. The table's window keeps it up to date.
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0019', 'DEUTESBBXXX', 'DEUTSCHE BANK SAE');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0030', 'ESPCESMMXXX', 'BANCO ESPAÑOL DE CREDITO');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0049', 'BSCHESMMXXX', 'BANCO SANTANDER');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0061', 'BMARES2MXXX', 'BANCA MARCH');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0065', 'BARCESMMXXX', 'BARCLAYS BANK');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0073', 'OPENESMMXXX', 'OPEN BANK');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0075', 'POPUESMMXXX', 'BANCO POPULAR ESPAÑOL');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0081', 'BSABESBBXXX', 'BANCO DE SABADELL');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0083', 'RENBESMMXXX', 'RENTA 4 BANCO');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0128', 'BKBKESMMXXX', 'BANKINTER');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0182', 'BBVAESMMXXX', 'BANCO BILBAO VIZCAYA ARGENTARIA');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0198', 'BCOEESMMXXX', 'BANCO COOPERATIVO ESPAÑOL');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0237', 'CSURES2CXXX', 'CAJASUR BANCO');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0238', 'PSTRESMMXXX', 'BANCO PASTOR');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0239', 'EVOBESMMXXX', 'EVO BANCO');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('0487', 'GBMNESMMXXX', 'BANCO MARE NOSTRUM');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('1465', 'INGDESMMXXX', 'ING BANK NV SUCURSAL EN ESPAÑA');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('1491', 'TRIOESMMXXX', 'TRIODOS BANK NV SUCURSAL EN ESPAÑA');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('2038', 'CAHMESMMXXX', 'BANKIA');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('2080', 'CAGLESMMXXX', 'ABANCA CORPORACION BANCARIA');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('2085', 'CAZRES2ZXXX', 'IBERCAJA BANCO');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('2095', 'BASKES2BXXX', 'KUTXABANK');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('2100', 'CAIXESBBXXX', 'CAIXABANK');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('2103', 'UCJAES2MXXX', 'UNICAJA BANCO');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('3025', 'CDENESBBXXX', 'CAIXA DE CREDIT DELS ENGINYERS');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('3035', 'CLPEES2MXXX', 'CAJA LABORAL POPULAR');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('3058', 'CCRIES2AXXX', 'CAJAMAR CAJA RURAL');
INSERT INTO BicBanco (cod, bic, Banco) VALUES ('9000', 'ESPBESMMXXX', 'BANCO DE ESPAÑA');
