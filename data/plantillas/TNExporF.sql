-- The invoice export file's template tables: each export recreates ExFact
-- from one of them, MiFact (one base, rate and quota) or MiFactD (bases and
-- quotas by rate band); the client export recreates ExClientes from
-- MiClientes (one text column per exported field). The installer builds the
-- template file of each program folder from this script.
CREATE TABLE MiFact (
  Ex_CtaCli NVARCHAR(12),
  Ex_CodFac INT,
  Ex_Fecha DATETIME,
  Ex_BasIVA FLOAT,
  Ex_Base FLOAT,
  Ex_Dto FLOAT,
  Ex_IVAPcen INT,
  Ex_Cuota FLOAT,
  Ex_Rec_Tasa FLOAT,
  Ex_Retencion FLOAT,
  Ex_FVenci DATETIME,
  Ex_Total FLOAT,
  Ex_Entregas FLOAT
);
CREATE TABLE MiFactD (
  Ex_CtaCli NVARCHAR(12),
  Ex_CodFac INT,
  Ex_Fecha DATETIME,
  Ex_Bas16 FLOAT,
  Ex_Bas7 FLOAT,
  Ex_Bas4 FLOAT,
  Ex_Bas0 FLOAT,
  Ex_Cuo16 FLOAT,
  Ex_Cuo7 FLOAT,
  Ex_Cuo4 FLOAT,
  Ex_Base FLOAT,
  Ex_Dto FLOAT,
  Ex_Rec_Tasa FLOAT,
  Ex_Retencion FLOAT,
  Ex_FVenci DATETIME,
  Ex_Total FLOAT,
  Ex_Entregas FLOAT
);
CREATE TABLE MiClientes (
  Ex_Cta NVARCHAR(12),
  Ex_Nif NVARCHAR(15),
  Ex_Nombre NVARCHAR(50),
  Ex_RazonS NVARCHAR(100),
  Ex_SigCalle NVARCHAR(5),
  Ex_Calle NVARCHAR(50),
  Ex_Numero NVARCHAR(10),
  Ex_Piso NVARCHAR(5),
  Ex_Puerta NVARCHAR(5),
  Ex_Escalera NVARCHAR(5),
  Ex_CP NVARCHAR(5),
  Ex_Poblacion NVARCHAR(50),
  Ex_Provincia NVARCHAR(50),
  Ex_Telf NVARCHAR(15),
  Ex_Fax NVARCHAR(15)
);
