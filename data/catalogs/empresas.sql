-- Tables of the catalog "empresas": the companies of the program and what they share.
-- Plain statements, one per ";" at the end of a line; codes are assigned by the program.

-- Banks by code; "PAG_CONT" is payment in cash.
CREATE TABLE Bancos (
  Ban_cod NVARCHAR(8) NOT NULL,
  Ban_Nom NVARCHAR(50),
  Ban_dir NVARCHAR(50),
  Ban_Ofi NVARCHAR(50),
  Ban_Pob NVARCHAR(50),
  Ban_cpo NVARCHAR(5),
  Ban_Pro NVARCHAR(20),
  Ban_Tel NVARCHAR(20),
  PRIMARY KEY (Ban_cod)
);

-- Bank accounts of each company.
CREATE TABLE BancosE (
  emp_cod INT NOT NULL,
  emp_numban INT NOT NULL,
  emp_ban NVARCHAR(8),
  emp_cta NVARCHAR(12),
  emp_suf NVARCHAR(3),
  emp_ctactbl NVARCHAR(11),
  iban NVARCHAR(34),
  bic NVARCHAR(11),
  Emp_SufPres NVARCHAR(3),
  PRIMARY KEY (emp_cod, emp_numban)
);
CREATE INDEX IX_BancosE_emp_ban ON BancosE (emp_ban);
CREATE INDEX IX_BancosE_iban ON BancosE (iban);

-- Vehicle catalogue of inspection codes.
CREATE TABLE CodITV (
  Itv_Cod NVARCHAR(9),
  Itv_Bast NVARCHAR(11),
  Itv_Ind NVARCHAR(4),
  Itv_Traf NVARCHAR(4),
  Itv_Marca NVARCHAR(30),
  Itv_Modelo NVARCHAR(30),
  Itv_Tara INT,
  Itv_PMA INT,
  Itv_Plazas INT,
  Itv_Carb NVARCHAR(3),
  Itv_Cilind INT,
  Itv_PFisc FLOAT,
  Itv_PReal FLOAT,
  Itv_CO2 FLOAT,
  Itv_Fab NVARCHAR(70),
  Itv_Homo NVARCHAR(4),
  Itv_Car NVARCHAR(4),
  Itv_Consumo INT,
  Itv_DEjes INT,
  Itv_VAnt INT,
  Itv_VPos INT,
  Itv_TAlim NVARCHAR(1),
  Itv_EcoIn NVARCHAR(1),
  Itv_EcoRed NVARCHAR(4),
  Itv_EcoCod NVARCHAR(10),
  Itv_NivEmi NVARCHAR(8),
  Itv_ConHomo NVARCHAR(50),
  Itv_Tipo NVARCHAR(25),
  Itv_Variante NVARCHAR(25),
  Itv_Version NVARCHAR(35),
  Itv_Masa_M_Carga INT,
  Itv_Masa_V_Servicio INT,
  Itv_RelPotPeso INT,
  Itv_PlazasPie INT,
  Itv_Procedencia NVARCHAR(3)
);
CREATE INDEX IX_CodITV_Itv_Cod ON CodITV (Itv_Cod);

-- Case-file defaults of each company (employee, fee concepts), at most one row per company.
CREATE TABLE Config (
  Con_Emp INT NOT NULL,
  Con_Emple INT,
  Con_TTrans INT,
  Con_TMatri INT,
  Con_Hono INT,
  Con_Hono2 INT,
  PRIMARY KEY (Con_Emp)
);

-- Mail settings by application, user and company.
CREATE TABLE ConfMail (
  Email NVARCHAR(100),
  Smtp NVARCHAR(100),
  Usuario NVARCHAR(100),
  Password NVARCHAR(100),
  Puerto NVARCHAR(5),
  Ssl INT,
  Outlook INT,
  VisMsg INT,
  Portal INT,
  Apli NVARCHAR(1),
  CodUsu NVARCHAR(20),
  CodEmp SMALLINT,
  Mozilla BIT,
  RutaMozilla NVARCHAR(255)
);
CREATE INDEX IX_ConfMail_Apli_CodUsu ON ConfMail (Apli, CodUsu);
CREATE INDEX IX_ConfMail_CodEmp ON ConfMail (CodEmp);

-- Companies kept by the program and their settings.
CREATE TABLE Empresas (
  emp_cod INT NOT NULL,
  emp_cif NVARCHAR(50),
  emp_ndir INT,
  Emp_PContacto NVARCHAR(50),
  emp_nom NVARCHAR(100),
  Emp_Razon NVARCHAR(100),
  Emp_sig NVARCHAR(100),
  Emp_dir NVARCHAR(100),
  Emp_num NVARCHAR(20),
  Emp_pis NVARCHAR(100),
  Emp_esc NVARCHAR(100),
  Emp_pue NVARCHAR(100),
  Emp_Cpos NVARCHAR(20),
  emp_pob NVARCHAR(100),
  Emp_pro NVARCHAR(100),
  Emp_mun NVARCHAR(100),
  Emp_pais NVARCHAR(20),
  Emp_aut NVARCHAR(100),
  Emp_tel NVARCHAR(20),
  Emp_fax NVARCHAR(20),
  Emp_email NVARCHAR(100),
  Emp_http NVARCHAR(100),
  Emp_rnom NVARCHAR(100),
  Emp_rnif NVARCHAR(20),
  Emp_rsig NVARCHAR(100),
  Emp_rdom NVARCHAR(100),
  Emp_rnum NVARCHAR(20),
  Emp_resc NVARCHAR(100),
  Emp_rpis NVARCHAR(100),
  Emp_rpue NVARCHAR(100),
  Emp_sig2 NVARCHAR(2),
  Emp_pis2 NVARCHAR(2),
  Emp_esc2 NVARCHAR(2),
  Emp_pue2 NVARCHAR(2),
  Emp_dir2 NVARCHAR(50),
  Emp_pob2 NVARCHAR(50),
  Emp_pro2 NVARCHAR(50),
  Emp_num2 NVARCHAR(4),
  Emp_cpos2 NVARCHAR(5),
  Emp_tel2 NVARCHAR(9),
  Emp_fax2 NVARCHAR(9),
  Emp_Reg NVARCHAR(125),
  emp_tomo NVARCHAR(100),
  emp_folio NVARCHAR(100),
  emp_hoja NVARCHAR(100),
  emp_regmer NVARCHAR(100),
  emp_reglibro NVARCHAR(100),
  emp_regsec NVARCHAR(100),
  emp_regotros NVARCHAR(100),
  Lop1 NTEXT,
  LOP2 NVARCHAR(100),
  LOP3 NVARCHAR(100),
  Lop4 NVARCHAR(100),
  Lop5 NVARCHAR(100),
  Emp_Logo NVARCHAR(255),
  EMP_NDec INT,
  EMP_TipoFac NVARCHAR(4),
  EMP_TipoAlb NVARCHAR(4),
  EMP_TipoPres NVARCHAR(4),
  Emp_NCopias INT,
  EMP_IniExp NVARCHAR(1),
  EMP_TipExp NVARCHAR(1),
  EMP_CTasa NVARCHAR(1),
  EMP_GesProv NVARCHAR(1),
  EMP_IncCuo NVARCHAR(1),
  EMP_ConceDup NVARCHAR(1),
  Emp_EntSop NVARCHAR(1),
  Emp_Tiempo NVARCHAR(1),
  EMP_InsConce NVARCHAR(1),
  Emp_ActPVPProv NVARCHAR(1),
  Emp_PedEmple NVARCHAR(1),
  EMP_CEFac NVARCHAR(1),
  EMP_DatAux NVARCHAR(1),
  Emp_IGIC NVARCHAR(1),
  EMP_LongLin NVARCHAR(1),
  Emp_CtblEmi NVARCHAR(1),
  EMP_ConfEfac NVARCHAR(1),
  Emp_DatAuxAlb NVARCHAR(1),
  Emp_MostrarTotFac NVARCHAR(1),
  EMP_FacDeb NVARCHAR(1),
  Emp_EntCtaACaja NVARCHAR(1),
  Emp_TasasACaja NVARCHAR(1),
  Emp_CriCP NVARCHAR(1),
  EMP_CalEduderea NVARCHAR(1),
  EMP_EmpCon INT,
  EMP_CtrFacGas NVARCHAR(1),
  EMP_TraCon NVARCHAR(1),
  emp_TApli NVARCHAR(1),
  Emp_Nivel INT,
  emp_TCentro NVARCHAR(3),
  emp_Tctaiva NVARCHAR(20),
  Emp_TCtaRet NVARCHAR(20),
  Emp_TCtaVtas NVARCHAR(20),
  Emp_Tctatasas NVARCHAR(20),
  Emp_TCtaGtos NVARCHAR(20),
  Emp_TCtaCobro NVARCHAR(20),
  Emp_TClRet NVARCHAR(1),
  Emp_TSubClRet NVARCHAR(2),
  Emp_TDesVtas NVARCHAR(1),
  Emp_TDesTasas NVARCHAR(1),
  Emp_TCtblSup NVARCHAR(1),
  Emp_TTituloSup NVARCHAR(40),
  Emp_TFacGas NVARCHAR(1),
  Emp_TCtaIvaSop NVARCHAR(2),
  Emp_Smtp NVARCHAR(100),
  Emp_PtoMail NVARCHAR(5),
  Emp_SslMail NVARCHAR(10),
  Emp_UsuMail NVARCHAR(20),
  Emp_PassMail NVARCHAR(100),
  Emp_Baja DATETIME,
  EMP_LET NVARCHAR(100),
  EMP_CrtCtbl NVARCHAR(100),
  PRIMARY KEY (emp_cod)
);
CREATE INDEX IX_Empresas_emp_cif ON Empresas (emp_cif);

-- Invoice layouts of each company.
CREATE TABLE Formatos (
  CodEmp NVARCHAR(20),
  Apli NVARCHAR(1),
  Editado NVARCHAR(1),
  FormBase NVARCHAR(4),
  Formato NVARCHAR(4),
  Descripcion NVARCHAR(20),
  PosLogo NVARCHAR(1),
  Lopd NVARCHAR(1),
  DatRegistro NVARCHAR(1),
  DatContacto NVARCHAR(1),
  Multibase NVARCHAR(1),
  TextoLopd NTEXT,
  TextoRegistro NTEXT,
  FechaCreacion DATETIME
);
CREATE INDEX IX_Formatos_CodEmp_Apli ON Formatos (CodEmp, Apli);

-- Municipalities by province and key (with their fee data).
CREATE TABLE Municipios (
  Mun_Cod NVARCHAR(2),
  Mun_Clave NVARCHAR(3),
  mun_clave2 NVARCHAR(3),
  Mun_Des NVARCHAR(100),
  mun_lin INT
);
CREATE INDEX IX_Municipios_Mun_Cod_Mun_Clave ON Municipios (Mun_Cod, Mun_Clave);

-- Presenter and professional data of each company.
CREATE TABLE Repres (
  rep_emp INT NOT NULL,
  Rep_cif NVARCHAR(9),
  REP_NOM NVARCHAR(40),
  REP_SIG NVARCHAR(2),
  REP_DIR NVARCHAR(30),
  REP_NUM NVARCHAR(5),
  Rep_Pis NVARCHAR(2),
  REP_ESC NVARCHAR(2),
  Rep_Pue NVARCHAR(2),
  Rep_CPos NVARCHAR(5),
  Rep_Mun NVARCHAR(30),
  REP_CPRO NVARCHAR(2),
  REP_TEL NVARCHAR(9),
  REP_DEL NVARCHAR(5),
  REP_PerR NVARCHAR(40),
  REP_CARG NVARCHAR(30),
  rep_NProf NVARCHAR(7),
  Rep_NomProf NVARCHAR(50),
  Rep_CProvProf NVARCHAR(2),
  rep_ProvProf NVARCHAR(30),
  Rep_NifProf NVARCHAR(15),
  Rep_NifAut NVARCHAR(15),
  Rep_NomAut NVARCHAR(50),
  Rep_DespachoProf NVARCHAR(75),
  PRIMARY KEY (rep_emp)
);

-- Invoice series of each company and year with their last number.
CREATE TABLE Series (
  Ejer INT NOT NULL,
  Emp INT NOT NULL,
  Ser_Serie NVARCHAR(2) NOT NULL,
  Ser_Des NVARCHAR(20),
  ser_numfac INT,
  Ser_Tipo NVARCHAR(1),
  Ser_Centro INT,
  PRIMARY KEY (Ejer, Emp, Ser_Serie)
);

-- Vehicle types.
CREATE TABLE Tipveh (
  TV_Cod NVARCHAR(2) NOT NULL,
  TV_Des NVARCHAR(50),
  TV_AEAT NVARCHAR(40),
  PRIMARY KEY (TV_Cod)
);

-- Posting settings of each company.
CREATE TABLE TraConfig (
  emp INT
);
CREATE INDEX IX_TraConfig_emp ON TraConfig (emp);

-- Vehicle catalogue with fiscal values.
CREATE TABLE Vehiculos (
  Veh_Cod INT,
  Veh_Marca NVARCHAR(20),
  Veh_ModTipo NVARCHAR(75),
  Veh_CC INT,
  Veh_Cilindros SMALLINT,
  Veh_Caracter NVARCHAR(50),
  Veh_CVF FLOAT,
  Veh_KW NVARCHAR(10),
  Veh_Comer NVARCHAR(20),
  Veh_Comb NVARCHAR(5),
  Veh_Valor FLOAT,
  Veh_CMar NVARCHAR(3),
  Veh_CNum NVARCHAR(4),
  Veh_Hda NVARCHAR(30),
  Veh_CO2 NVARCHAR(7)
);
CREATE INDEX IX_Vehiculos_Veh_Marca ON Vehiculos (Veh_Marca);

-- Vehicle catalogue with fiscal values of Castilla-La Mancha.
CREATE TABLE VehiculosCM (
  IdMarca NVARCHAR(2),
  Marca NVARCHAR(255),
  IdModelo INT,
  Modelo NVARCHAR(255),
  Veh_CC INT,
  Veh_Cilindros INT,
  Veh_Caracter NVARCHAR(25),
  Veh_CVF NVARCHAR(10),
  Veh_Valor FLOAT,
  Veh_Comb NVARCHAR(1),
  Veh_Cmar NVARCHAR(3),
  Veh_CNum INT,
  Veh_Cod INT
);
CREATE INDEX IX_VehiculosCM_Marca ON VehiculosCM (Marca);

-- Vehicle catalogue with fiscal values of the other provinces.
CREATE TABLE VehiculosGA (
  Marca NVARCHAR(20),
  Modelo NVARCHAR(50),
  Cilindrada INT,
  Veh_CMar NVARCHAR(3),
  Veh_CNum NVARCHAR(4),
  Veh_Cod INT
);

-- Vehicle kinds.
CREATE TABLE VehTipo (
  VehT_Cod INT NOT NULL,
  VehT_Des NVARCHAR(50),
  VehT_Clave NVARCHAR(6),
  VehT_Tar NVARCHAR(1),
  PRIMARY KEY (VehT_Cod)
);


-- The running programs and the company each works with (0: none), kept by the
-- programs themselves: refreshed every minute, removed when the program
-- closes; a row not refreshed for three minutes is stale. Pue_Exclusiva is the
-- mark of a maintenance utility: 0 none, a company number, or -1 for every
-- company. Created by the programs as well when missing.
CREATE TABLE PuestosEmpresa (
  Pue_Proceso NVARCHAR(80) NOT NULL,
  Pue_Equipo NVARCHAR(60),
  Pue_Programa NVARCHAR(30),
  Pue_Usuario NVARCHAR(30),
  Pue_Empresa INT,
  Pue_Desde DATETIME,
  Pue_Visto DATETIME,
  Pue_Exclusiva INT,
  PRIMARY KEY (Pue_Proceso)
);
