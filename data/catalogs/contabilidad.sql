-- Tables of an accounting database ("TnCon" or "TnBrelt" + company number) as the posting and the journal writer use them.
-- Plain statements, one per ";" at the end of a line; codes are assigned by the program.

-- Amortization and investment records.
CREATE TABLE Amortiza (
  Amo_c_amor NVARCHAR(100),
  Amo_c_dota NVARCHAR(100),
  Amo_cta NVARCHAR(20),
  Amo_cla SMALLINT,
  Amo_cen NVARCHAR(3),
  Amo_fec DATETIME,
  Amo_baja DATETIME,
  Amo_tip SMALLINT,
  Amo_des NVARCHAR(100),
  Amo_por FLOAT,
  Amo_cont SMALLINT,
  amo_ctable FLOAT /* importe */,
  amo_ctablee FLOAT /* importe */,
  amo_InvSub NVARCHAR(1),
  amo_nuevo NVARCHAR(1),
  amo_por_nuevo FLOAT,
  amo_por_max FLOAT,
  amo_per_max SMALLINT,
  amo_vidaut FLOAT,
  Amo_TipoBien NVARCHAR(100),
  Amo_Ident NVARCHAR(100),
  Amo_FecFac DATETIME,
  Amo_NumFac NVARCHAR(20),
  Amo_NumFacFin NVARCHAR(20),
  Amo_NifExp NVARCHAR(20),
  Amo_NomNifExp NVARCHAR(40),
  Amo_NdirNifExp SMALLINT,
  Amo_PaisNifExp NVARCHAR(20),
  Amo_TipNifNifExp SMALLINT,
  Amo_Causa NVARCHAR(100),
  Amo_NumFacBaj NVARCHAR(20),
  Amo_NumFacBajFin NVARCHAR(20),
  Amo_NifComp NVARCHAR(20),
  Amo_NdirNifComp SMALLINT,
  Amo_PaisNifComp NVARCHAR(20),
  Amo_TipNifNifComp SMALLINT,
  Amo_CarEsp NVARCHAR(100),
  Amo_Metodo NVARCHAR(100),
  Amo_InvRel NVARCHAR(100)
);
CREATE INDEX IX_Amortiza_Amo_cta ON Amortiza (Amo_cta);

-- Cost centres.
CREATE TABLE Centros (
  cen_cod NVARCHAR(3) NOT NULL,
  cen_des NVARCHAR(100),
  PRIMARY KEY (cen_cod)
);

-- Journal: one row per entry line, with VAT book data.
CREATE TABLE Diario (
  ejer INT NOT NULL,
  dia_asien INT NOT NULL,
  dia_lin INT NOT NULL,
  dia_fecha DATETIME,
  dia_cuent NVARCHAR(20),
  Dia_debe FLOAT /* importe */,
  Dia_haber FLOAT /* importe */,
  dia_descr NVARCHAR(50),
  dia_cen NVARCHAR(3),
  dia_D_H NVARCHAR(1),
  dia_t_dia NVARCHAR(2),
  dia_intra NVARCHAR(1),
  dia_ven INT,
  dia_amor INT,
  dia_caja NVARCHAR(1),
  dia_contra NVARCHAR(20),
  dia_Cod_Amor NVARCHAR(20),
  dia_Efect NVARCHAR(1),
  Dia_EjerEfect INT,
  dia_ctacv NVARCHAR(20),
  dia_cl190 NVARCHAR(100),
  dia_baser FLOAT /* importe */,
  dia_ret FLOAT,
  dia_impret FLOAT /* importe */,
  Dia_CtaR NVARCHAR(20),
  dia_cl193 NVARCHAR(100),
  dia_subcla NVARCHAR(20),
  dia_tip NVARCHAR(20),
  dia_gss FLOAT /* importe */,
  Dia_TipoFic NVARCHAR(1),
  Dia_NomFic NVARCHAR(100),
  Dia_RutaFic NVARCHAR(255),
  Dia_Marca NVARCHAR(1),
  dia_ClaProrra NVARCHAR(100),
  dia_PorProrra FLOAT,
  dia_TieneProrra NVARCHAR(1),
  dia_prorra NVARCHAR(100),
  Dia_Numdoc NVARCHAR(20),
  Dia_Usu NVARCHAR(20),
  Dia_Pagofecha DATETIME,
  Dia_Numiva INT,
  dia_NumAsto INT,
  Dia_ejerAsto INT,
  Dia_NumVen INT,
  dia_TipoVen NVARCHAR(1),
  dia_EjerVen INT,
  Dia_PlazoVen INT,
  dia_CriCP NVARCHAR(1),
  Dia_TipoFac NVARCHAR(2),
  Dia_ClRegEsp NVARCHAR(2),
  Dia_ClRegEsp1 NVARCHAR(2),
  Dia_ClRegEsp2 NVARCHAR(2),
  Dia_EtdoSII NVARCHAR(1),
  Dia_EtdoSIICobroMet NVARCHAR(1),
  Dia_Tipo0 SMALLINT,
  dia_descSII NVARCHAR(100),
  Dia_RefExterna NVARCHAR(100),
  Dia_FecRegCont DATETIME,
  Dia_FecDeduccion DATETIME,
  Dia_Art72_61 NVARCHAR(100),
  Dia_EmitTerc NVARCHAR(100),
  Dia_SinIden NVARCHAR(1),
  Dia_TipoRecti NVARCHAR(1),
  Dia_FechaRecti SMALLDATETIME,
  Dia_BaseRect FLOAT /* importe */,
  Dia_CuotaRect FLOAT /* importe */,
  Dia_RecargoRect FLOAT /* importe */,
  Dia_DesgloseTO NVARCHAR(1),
  Dia_CpaBU FLOAT /* importe */,
  Dia_BaseSI FLOAT /* importe */,
  Dia_IvaSI FLOAT,
  Dia_CuotaSI FLOAT /* importe */,
  Dia_ImpRecSI FLOAT /* importe */,
  Dia_AptdoIVA INT,
  dia_pais NVARCHAR(20),
  dia_nif NVARCHAR(20),
  NDir TINYINT,
  dia_fact NVARCHAR(60),
  Dia_basei FLOAT /* importe */,
  dia_iva FLOAT,
  dia_rec FLOAT,
  Dia_imprec FLOAT /* importe */,
  dia_m347 NVARCHAR(100),
  dia_ArrendLN NVARCHAR(100),
  dia_binver NVARCHAR(100),
  dia_tiva NVARCHAR(1),
  dia_supli FLOAT /* importe */,
  dia_Lg NVARCHAR(1),
  dia_cv NVARCHAR(1),
  dia_cpago NVARCHAR(20),
  dia_clop NVARCHAR(100),
  dia_basef FLOAT /* importe */,
  dia_cuotaf FLOAT /* importe */,
  dia_fecE DATETIME,
  dia_fecO DATETIME,
  dia_baseC FLOAT /* importe */,
  dia_frect NVARCHAR(100),
  dia_numf INT,
  dia_prif NVARCHAR(100),
  dia_ultf NVARCHAR(100),
  dia_ctagas NVARCHAR(20),
  dia_intraope NVARCHAR(100),
  dia_intracla NVARCHAR(20),
  dia_intrapai NVARCHAR(100),
  dia_intrapla SMALLINT,
  dia_intrades NVARCHAR(100),
  dia_intradoc NVARCHAR(100),
  CierreI DATETIME,
  dia_Punt NVARCHAR(100),
  dia_RefCat NVARCHAR(100),
  dia_ConcAcre NVARCHAR(1),
  dia_Concilia NVARCHAR(1),
  Dia_BloqueoFac NVARCHAR(1),
  Dia_ErrSII NVARCHAR(10),
  Dia_EnvioSII SMALLDATETIME,
  Dia_VtaBU FLOAT /* importe */,
  Dia_ISP NVARCHAR(1),
  Dia_MarcaSI TINYINT,
  PRIMARY KEY (ejer, dia_asien, dia_lin)
);
CREATE INDEX IX_Diario_dia_fecha ON Diario (dia_fecha);
CREATE INDEX IX_Diario_dia_cuent ON Diario (dia_cuent);
CREATE INDEX IX_Diario_dia_fact ON Diario (dia_fact);

-- Companies known to the accounting database.
CREATE TABLE Empresas (
  emp_cod INT NOT NULL,
  emp_nom NVARCHAR(100),
  emp_cif NVARCHAR(20),
  emp_ndir INT,
  PRIMARY KEY (emp_cod)
);

-- Fixed-asset holders.
CREATE TABLE Fijos (
  Fij_cod INT,
  fij_nif NVARCHAR(20),
  NDir TINYINT
);

-- Payment forms.
CREATE TABLE FPagos (
  Fpa_cod INT NOT NULL,
  Fpa_des NVARCHAR(100),
  fpa_tipo NVARCHAR(1),
  fpa_por1 FLOAT,
  fpa_por2 FLOAT,
  fpa_por3 FLOAT,
  fpa_por4 FLOAT,
  fpa_plazo1 INT,
  fpa_plazo2 INT,
  fpa_plazo3 INT,
  fpa_plazo4 INT,
  PRIMARY KEY (Fpa_cod)
);

-- Book of intra-EU operations.
CREATE TABLE LibOpIntra (
  NumOp INT,
  Ejer INT,
  TipoOpe NVARCHAR(20),
  Pais NVARCHAR(20),
  Nif NVARCHAR(20),
  NDir INT,
  Operador NVARCHAR(100),
  PaisDepSus NVARCHAR(20),
  NifDepSus NVARCHAR(20),
  Fecha DATETIME,
  Descr NVARCHAR(100),
  Doc NVARCHAR(100),
  Asto INT,
  Duderea NVARCHAR(100),
  Clave NVARCHAR(20),
  Plazo SMALLINT,
  FechaLlegDev DATETIME,
  Direccion NVARCHAR(100),
  Motivo NVARCHAR(100),
  Cant FLOAT,
  Precio FLOAT,
  Valor FLOAT /* importe */,
  BaseImp FLOAT /* importe */
);
CREATE INDEX IX_LibOpIntra_Ejer_Asto ON LibOpIntra (Ejer, Asto);

-- Book of subsidies.
CREATE TABLE LibSub (
  Ejer INT,
  dia_asien INT
);
CREATE INDEX IX_LibSub_Ejer_dia_asien ON LibSub (Ejer, dia_asien);

-- Ledger accounts.
CREATE TABLE Mayor (
  may_cuenta NVARCHAR(20) NOT NULL,
  may_fpago NVARCHAR(100),
  may_titulo NVARCHAR(30),
  may_nif NVARCHAR(20),
  NDir INT,
  may_pais NVARCHAR(20),
  May_Banco NVARCHAR(20),
  may_cta NVARCHAR(20),
  Iban NVARCHAR(34),
  Bic NVARCHAR(11),
  may_cobro NVARCHAR(100),
  may_tiva FLOAT,
  May_Rec NVARCHAR(1),
  May_TRet FLOAT,
  May_347 NVARCHAR(1),
  May_DiaP INT,
  May_Alerta NVARCHAR(100),
  May_RefCat NVARCHAR(100),
  may_baja NVARCHAR(1),
  may_anot NVARCHAR(1),
  may_190 NVARCHAR(100),
  may_tipiva NVARCHAR(20),
  may_PNif NVARCHAR(1),
  may_ArrendLN NVARCHAR(1),
  may_cueret NVARCHAR(100),
  may_contra NVARCHAR(20),
  May_PCon NVARCHAR(100),
  may_intra NVARCHAR(100),
  May_TRec FLOAT,
  may_pr NVARCHAR(1),
  may_CobEfec NVARCHAR(100),
  may_subcla NVARCHAR(20),
  may_tip NVARCHAR(20),
  may_cl193 NVARCHAR(100),
  may_amor NVARCHAR(1),
  May_DesOM NVARCHAR(100),
  May_TipoFac NVARCHAR(2),
  May_ClRegEsp NVARCHAR(2),
  May_Cl349 NVARCHAR(1),
  may_clop NVARCHAR(100),
  may_cricp NVARCHAR(100),
  PRIMARY KEY (may_cuenta)
);
CREATE INDEX IX_Mayor_may_nif ON Mayor (may_nif);

-- Chart of accounts.
CREATE TABLE [Plan] (
  Plan_Cta NVARCHAR(20) NOT NULL,
  Plan_amor NVARCHAR(1),
  Plan_per NVARCHAR(1),
  PRIMARY KEY (Plan_Cta)
);

-- Activities of the accounting company.
CREATE TABLE Ramas (
  ram_cod NVARCHAR(20),
  ram_nom NVARCHAR(100),
  Ram_emp INT,
  EJER NVARCHAR(4)
);
CREATE INDEX IX_Ramas_ram_cod ON Ramas (ram_cod);

-- Register of investment goods.
CREATE TABLE RegInv (
  reg_cta NVARCHAR(20),
  reg_ini SMALLINT,
  reg_fin SMALLINT,
  reg_des NVARCHAR(100),
  reg_ano SMALLINT,
  reg_bas FLOAT /* importe */,
  reg_por FLOAT,
  reg_cuo FLOAT /* importe */,
  reg_cpos NVARCHAR(20),
  reg_cneg NVARCHAR(100),
  reg_tip TINYINT,
  reg_lin SMALLINT
);
CREATE INDEX IX_RegInv_reg_cta ON RegInv (reg_cta);

-- Due dates of receivables and payables.
CREATE TABLE Vencim (
  Ven_Num INT,
  ven_plazo INT,
  Ven_Eje INT,
  Ven_Carte NVARCHAR(1),
  ven_impore FLOAT /* importe */,
  ven_cta_08 NVARCHAR(20),
  ven_desc NVARCHAR(50),
  ven_contra_08 NVARCHAR(20),
  Ven_ven DATETIME,
  ven_marca NVARCHAR(100),
  Ven_ultimo NVARCHAR(1),
  Ven_Cen NVARCHAR(3),
  Ven_CriCP NVARCHAR(1),
  Ven_FecMax DATETIME,
  Ven_FecLiq DATETIME,
  Ven_pdte NVARCHAR(100),
  ven_pdtee NVARCHAR(100),
  Ven_Remesa NVARCHAR(100),
  Ven_TipoCobro NVARCHAR(1),
  Ven_FecCobro DATETIME,
  Ven_MedioCobro NVARCHAR(100),
  Ven_FecControl DATETIME,
  Operacion NVARCHAR(100),
  Ven_EtdoSII NVARCHAR(1),
  Ven_ErrSII NVARCHAR(10),
  Ven_EnvioSII SMALLDATETIME,
  Ven_MarcaSII TINYINT
);
CREATE INDEX IX_Vencim_Ven_Eje_Ven_Carte_Ven_Num_ven_plazo ON Vencim (Ven_Eje, Ven_Carte, Ven_Num, ven_plazo);

-- VAT breakdown of cash-criterion due dates by centre and rate.
CREATE TABLE VencimDes (
  Des_num INT,
  Des_plazo INT,
  Des_carte NVARCHAR(1),
  Des_eje INT,
  Des_cen NVARCHAR(3),
  Des_PorI FLOAT,
  Des_BaseI FLOAT,
  Des_CuotaI FLOAT,
  Des_RecarI FLOAT
);
CREATE INDEX IX_VencimDes_Des_eje_Des_carte_Des_num_Des_plazo ON VencimDes (Des_eje, Des_carte, Des_num, Des_plazo);

