<?xml version="1.0" encoding="UTF-8"?>
<!-- The page of an electronic invoice (Dudereae 3.2), signed or not: seller,
     buyer, header, lines, taxes, totals, payment and, when present, who
     signed it and when. Plain XSLT 1.0, no scripts, nothing fetched. -->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:fe="http://www.dudereae.es/Dudereae/2009/v3.2/Dudereae"
    xmlns:ds="http://www.w3.org/2000/09/xmldsig#"
    xmlns:xades="http://uri.etsi.org/01903/v1.3.2#"
    exclude-result-prefixes="fe ds xades">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title>Duderea electrónica</title>
        <style type="text/css">
          body { font-family: sans-serif; font-size: 10pt; }
          h1 { font-size: 14pt; }
          h2 { font-size: 11pt; background-color: #dde4ee; padding: 2px; }
          table { border-collapse: collapse; width: 100%; }
          th { background-color: #eeeeee; text-align: left; }
          th, td { border: 1px solid #999999; padding: 2px 4px; }
          td.n { text-align: right; }
        </style>
      </head>
      <body>
        <xsl:apply-templates select="fe:Dudereae"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="fe:Dudereae">
    <xsl:for-each select="Invoices/Invoice">
      <h1>
        <xsl:text>Duderea </xsl:text>
        <xsl:value-of select="InvoiceHeader/InvoiceSeriesCode"/>
        <xsl:text>/</xsl:text>
        <xsl:value-of select="InvoiceHeader/InvoiceNumber"/>
        <xsl:text> de </xsl:text>
        <xsl:value-of select="InvoiceIssueData/IssueDate"/>
      </h1>
      <table>
        <tr><th>Emisor</th><th>Receptor</th></tr>
        <tr>
          <td><xsl:apply-templates select="../../Parties/SellerParty"/></td>
          <td><xsl:apply-templates select="../../Parties/BuyerParty"/></td>
        </tr>
      </table>
      <xsl:if test="InvoiceHeader/Corrective">
        <p>
          <xsl:text>Rectifica la duderea </xsl:text>
          <xsl:value-of select="InvoiceHeader/Corrective/InvoiceSeriesCode"/>
          <xsl:text>/</xsl:text>
          <xsl:value-of select="InvoiceHeader/Corrective/InvoiceNumber"/>
        </p>
      </xsl:if>
      <h2>Conceptos</h2>
      <table>
        <tr><th>Descripción</th><th>Cantidad</th><th>Precio</th><th>Importe</th></tr>
        <xsl:for-each select="Items/InvoiceLine">
          <tr>
            <td><xsl:value-of select="ItemDescription"/></td>
            <td class="n"><xsl:value-of select="Quantity"/></td>
            <td class="n"><xsl:value-of select="UnitPriceWithoutTax"/></td>
            <td class="n"><xsl:value-of select="GrossAmount"/></td>
          </tr>
        </xsl:for-each>
      </table>
      <h2>Impuestos</h2>
      <table>
        <tr><th>Impuesto</th><th>Tipo</th><th>Base</th><th>Cuota</th></tr>
        <xsl:for-each select="TaxesOutputs/Tax | TaxesWithheld/Tax">
          <tr>
            <td>
              <xsl:choose>
                <xsl:when test="TaxTypeCode = '01'">IVA</xsl:when>
                <xsl:when test="TaxTypeCode = '03'">IGIC</xsl:when>
                <xsl:when test="TaxTypeCode = '04'">Retención</xsl:when>
                <xsl:otherwise><xsl:value-of select="TaxTypeCode"/></xsl:otherwise>
              </xsl:choose>
            </td>
            <td class="n"><xsl:value-of select="TaxRate"/></td>
            <td class="n"><xsl:value-of select="TaxableBase/TotalAmount"/></td>
            <td class="n"><xsl:value-of select="TaxAmount/TotalAmount"/></td>
          </tr>
        </xsl:for-each>
      </table>
      <h2>Totales</h2>
      <table>
        <tr><td>Importe bruto</td><td class="n"><xsl:value-of select="InvoiceTotals/TotalGrossAmountBeforeTaxes"/></td></tr>
        <tr><td>Impuestos repercutidos</td><td class="n"><xsl:value-of select="InvoiceTotals/TotalTaxOutputs"/></td></tr>
        <tr><td>Impuestos retenidos</td><td class="n"><xsl:value-of select="InvoiceTotals/TotalTaxesWithheld"/></td></tr>
        <tr><th>Total duderea</th><th class="n"><xsl:value-of select="InvoiceTotals/InvoiceTotal"/></th></tr>
        <tr><td>Total a pagar</td><td class="n"><xsl:value-of select="InvoiceTotals/TotalExecutableAmount"/></td></tr>
      </table>
      <xsl:if test="PaymentDetails/Installment">
        <h2>Pago</h2>
        <table>
          <tr><th>Vencimiento</th><th>Importe</th><th>Cuenta</th></tr>
          <xsl:for-each select="PaymentDetails/Installment">
            <tr>
              <td><xsl:value-of select="InstallmentDueDate"/></td>
              <td class="n"><xsl:value-of select="InstallmentAmount"/></td>
              <td><xsl:value-of select="AccountToBeDebited/IBAN | AccountToBeCredited/IBAN"/></td>
            </tr>
          </xsl:for-each>
        </table>
      </xsl:if>
    </xsl:for-each>
    <xsl:apply-templates select="ds:Signature"/>
  </xsl:template>

  <xsl:template match="SellerParty | BuyerParty">
    <xsl:value-of select="TaxIdentification/TaxIdentificationNumber"/>
    <br/>
    <xsl:for-each select="LegalEntity">
      <xsl:value-of select="CorporateName"/>
    </xsl:for-each>
    <xsl:for-each select="Individual">
      <xsl:value-of select="Name"/><xsl:text> </xsl:text>
      <xsl:value-of select="FirstSurname"/><xsl:text> </xsl:text>
      <xsl:value-of select="SecondSurname"/>
    </xsl:for-each>
    <xsl:for-each select="*/AddressInSpain | */OverseasAddress">
      <br/><xsl:value-of select="Address"/>
      <br/><xsl:value-of select="PostCode"/><xsl:text> </xsl:text><xsl:value-of select="Town"/>
      <xsl:text> (</xsl:text><xsl:value-of select="Province"/><xsl:text>)</xsl:text>
    </xsl:for-each>
  </xsl:template>

  <xsl:template match="ds:Signature">
    <h2>Firma electrónica</h2>
    <xsl:variable name="p" select="ds:Object/xades:QualifyingProperties/xades:SignedProperties/xades:SignedSignatureProperties"/>
    <table>
      <tr><td>Fecha de la firma</td><td><xsl:value-of select="$p/xades:SigningTime"/></td></tr>
      <tr><td>Emisor del certificado</td><td><xsl:value-of select="$p/xades:SigningCertificate/xades:Cert/xades:IssuerSerial/ds:X509IssuerName"/></td></tr>
      <tr><td>Política</td><td><xsl:value-of select="$p/xades:SignaturePolicyIdentifier/xades:SignaturePolicyId/xades:SigPolicyId/xades:Identifier"/></td></tr>
      <tr><td>Papel</td><td><xsl:value-of select="$p/xades:SignerRole/xades:ClaimedRoles/xades:ClaimedRole"/></td></tr>
    </table>
  </xsl:template>
</xsl:stylesheet>
