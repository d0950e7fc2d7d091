-- Tables of the shared catalog Rakoval: register of persons and addresses, accounting companies and years.
-- Plain statements, one per ";" at the end of a line; codes are assigned by the program.

-- Update versions applied per application and company.
CREATE TABLE Actualiza (
  version NVARCHAR(10),
  Apli NVARCHAR(1),
  emp NVARCHAR(5)
);
CREATE INDEX IX_Actualiza_emp ON Actualiza (emp);
CREATE INDEX IX_Actualiza_Apli ON Actualiza (Apli);

-- Members of communities and their shares.
CREATE TABLE Comuneros (
  Apli NVARCHAR(1),
  Com_emp INT,
  com_Cod INT,
  Com_nif NVARCHAR(20),
  Com_ndir TINYINT
);

-- Register of persons and addresses shared by all programs: tax number + address number.
CREATE TABLE DirCon (
  Dir_Nif NVARCHAR(15) NOT NULL,
  Dir_NDir INT NOT NULL,
  dir_ape1 NVARCHAR(50),
  dir_ape2 NVARCHAR(50),
  dir_nom NVARCHAR(50),
  Dir_dom NVARCHAR(50),
  Dir_sig NVARCHAR(2),
  dir_num NVARCHAR(4),
  Dir_pis NVARCHAR(2),
  Dir_pue NVARCHAR(2),
  Dir_esc NVARCHAR(2),
  Dir_cpo NVARCHAR(5),
  Dir_pob NVARCHAR(50),
  Dir_pro NVARCHAR(50),
  Dir_CPro NVARCHAR(2),
  Dir_CMun NVARCHAR(5),
  Dir_Mun NVARCHAR(50),
  Dir_tel NVARCHAR(9),
  Dir_fax NVARCHAR(9),
  Dir_Movil NVARCHAR(30),
  Dir_email NVARCHAR(250),
  dir_Web NVARCHAR(50),
  Dir_nomRep NVARCHAR(50),
  Dir_NifRep NVARCHAR(15),
  dir_pais NVARCHAR(3),
  Dir_Nie NVARCHAR(1),
  Dir_Raz NVARCHAR(50),
  Dir_NAbre NVARCHAR(5),
  Dir_LNac NVARCHAR(50),
  Dir_Pueblo NVARCHAR(50),
  Dir_ConRep NVARCHAR(50),
  Dir_DocRep NVARCHAR(50),
  Dir_PaiR NVARCHAR(2),
  dir_zip NVARCHAR(10),
  Dir_calnum NVARCHAR(5),
  Dir_blq NVARCHAR(5),
  Dir_portal NVARCHAR(5),
  Dir_datcomple NVARCHAR(50),
  Revision NVARCHAR(1),
  Dir_FNac DATETIME,
  Dir_Nacion NVARCHAR(3),
  Dir_Sexo NVARCHAR(1),
  Dir_M347 NVARCHAR(1),
  Dir_TipNif NVARCHAR(1),
  Dir_FinRep DATETIME,
  Dir_Baja NVARCHAR(1),
  Dir_Sigla NVARCHAR(5),
  Dir_TipoNum NVARCHAR(5),
  Dir_Prin NVARCHAR(1),
  Dir_PaisN NVARCHAR(3),
  Dir_PF NVARCHAR(1),
  Dir_NDirRep INT,
  PRIMARY KEY (Dir_Nif, Dir_NDir)
);

-- Years of the accounting companies.
CREATE TABLE EjerConta (
  Emp INT NOT NULL,
  ejer INT NOT NULL,
  fecI DATETIME,
  fecf DATETIME,
  CriCP NVARCHAR(1),
  Regime NVARCHAR(1),
  PRIMARY KEY (Emp, ejer)
);

-- Companies of the accounting programs.
CREATE TABLE EmpConta (
  emp_cod INT NOT NULL,
  Emp_Cif NVARCHAR(20),
  Ndir INT,
  emp_niv_08 TINYINT,
  Apli NVARCHAR(1) NOT NULL,
  emp_baja DATETIME,
  emp_regpr2 NVARCHAR(1),
  Emp_m340 NVARCHAR(1),
  Emp_ModFecRegCont NVARCHAR(1),
  Emp_RefCert NVARCHAR(50),
  emp_regpro NVARCHAR(1),
  emp_NifRep NVARCHAR(20),
  ndirrep TINYINT,
  Emp_Nifpo1 NVARCHAR(20),
  Emp_Nifpo2 NVARCHAR(20),
  Emp_Nifpo3 NVARCHAR(20),
  emp_Ndirpo1 TINYINT,
  Emp_ndirpo2 TINYINT,
  Emp_ndirpo3 TINYINT,
  PRIMARY KEY (emp_cod, Apli)
);

-- Bank statement entries.
CREATE TABLE Norma43 (
  apli NVARCHAR(1),
  emp INT,
  asto INT,
  fecha DATETIME,
  conta NVARCHAR(1)
);
CREATE INDEX IX_Norma43_apli ON Norma43 (apli);
CREATE INDEX IX_Norma43_emp ON Norma43 (emp);
CREATE INDEX IX_Norma43_asto ON Norma43 (asto);

-- Pro-rata VAT percentages of accounting companies.
CREATE TABLE Prorrata (
  Emp INT NOT NULL,
  Ejer INT NOT NULL,
  Porc FLOAT,
  Tipo NVARCHAR(1),
  PRIMARY KEY (Emp, Ejer)
);

-- Pro-rata VAT percentages by activity of the estimation program.
CREATE TABLE ProrrataBrelt (
  Emp INT NOT NULL,
  Ejer INT NOT NULL,
  Act INT NOT NULL,
  Porc FLOAT,
  Tipo NVARCHAR(1),
  Clave NVARCHAR(20),
  PRIMARY KEY (Emp, Ejer, Act)
);

-- Activities (branches) of the accounting companies.
CREATE TABLE Ramas (
  ram_cod INT,
  ram_nom NVARCHAR(100),
  Ram_emp INT,
  EJER INT,
  RAM_TIP INT,
  RAM_RGD INT,
  Ram_ini DATETIME,
  Ram_baj DATETIME,
  Ram_CriCP NVARCHAR(1),
  Ram_340 NVARCHAR(1),
  Ram_Rgi INT
);
CREATE INDEX IX_Ramas_Ram_emp_EJER_ram_cod ON Ramas (Ram_emp, EJER, ram_cod);

