-- Tables of the catalog tornal: users and permissions, reminders, bank BIC codes, mandates, postcodes.
-- Plain statements, one per ";" at the end of a line; codes are assigned by the program.

-- Reminders of the users.
CREATE TABLE Avisos (
  linea INT NOT NULL,
  apli NVARCHAR(1),
  Ope INT,
  Fecha DATETIME,
  Dias INT,
  anular BIT,
  aviso NTEXT,
  regimen NVARCHAR(100),
  PRIMARY KEY (linea)
);
CREATE INDEX IX_Avisos_apli ON Avisos (apli);
CREATE INDEX IX_Avisos_Ope ON Avisos (Ope);

-- BIC of each Spanish bank entity.
CREATE TABLE BicBanco (
  cod NVARCHAR(4) NOT NULL,
  bic NVARCHAR(11),
  Banco NVARCHAR(100),
  PRIMARY KEY (cod)
);
CREATE INDEX IX_BicBanco_bic ON BicBanco (bic);

-- Mail settings of the application launcher by user.
CREATE TABLE ConfMail (
  Apli NVARCHAR(1),
  CodUsu NVARCHAR(20),
  Email NVARCHAR(100),
  Smtp NVARCHAR(100),
  Puerto INT,
  Ssl INT,
  Usuario NVARCHAR(20),
  Password NVARCHAR(100),
  Outlook INT,
  VisMsg INT,
  Portal INT
);
CREATE INDEX IX_ConfMail_Apli_CodUsu ON ConfMail (Apli, CodUsu);

-- Postcodes learnt from saved addresses.
CREATE TABLE CPostal (
  cp_cod NVARCHAR(5) NOT NULL,
  cp_mun NVARCHAR(100),
  cp_pro NVARCHAR(100),
  PRIMARY KEY (cp_cod)
);

-- Report definitions and personal layouts.
CREATE TABLE Informes (
  base NVARCHAR(100),
  inf NVARCHAR(100),
  def INT,
  lin INT NOT NULL,
  PRIMARY KEY (lin)
);

-- SEPA direct-debit mandates by company, application and client.
CREATE TABLE Mandato (
  emp NVARCHAR(10) NOT NULL,
  Apli NVARCHAR(1) NOT NULL,
  Codigo NVARCHAR(20) NOT NULL,
  Firma DATETIME,
  Referen NVARCHAR(35),
  Mail NVARCHAR(100),
  PRIMARY KEY (emp, Apli, Codigo)
);
CREATE INDEX IX_Mandato_Apli ON Mandato (Apli);
CREATE INDEX IX_Mandato_Codigo ON Mandato (Codigo);

-- Municipalities by province and key, with the traffic code.
CREATE TABLE Municipios (
  mun_cod NVARCHAR(2) NOT NULL,
  mun_clave NVARCHAR(3) NOT NULL,
  mun_des NVARCHAR(100),
  Mun_traf NVARCHAR(100),
  PRIMARY KEY (mun_cod, mun_clave)
);

-- Notes of accounts and journal entries.
CREATE TABLE Notas (
  apli NVARCHAR(1),
  emp NVARCHAR(10),
  Aux NVARCHAR(20),
  texto NTEXT,
  Apte INT,
  Ejer INT,
  InvSub NVARCHAR(1)
);
CREATE INDEX IX_Notas_apli_emp_Aux_Apte_Ejer ON Notas (apli, emp, Aux, Apte, Ejer);

-- Companies denied to a user in an application.
CREATE TABLE Permisos (
  emp NVARCHAR(10),
  usu NVARCHAR(20),
  apli NVARCHAR(1),
  deneg INT
);
CREATE INDEX IX_Permisos_emp_usu_apli ON Permisos (emp, usu, apli);

-- Users of the programs; "001" is the administrator.
CREATE TABLE Usuarios (
  usu NVARCHAR(20) NOT NULL,
  nom NVARCHAR(100),
  Pass NVARCHAR(100),
  Caduca DATETIME,
  Mostrar INT,
  bloqueo BIT,
  copias BIT,
  PRIMARY KEY (usu)
);

