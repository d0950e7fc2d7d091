#include "mail/MimeCorreo.h"

#include <gtest/gtest.h>

using namespace correo;

TEST(MimeCorreo, Base64BothWays) {
  EXPECT_EQ(EncodeBase64Bytes("abc"), QByteArray("YWJj\r\n"));
  EXPECT_EQ(DecodeBase64String(QStringLiteral("YWJj")), QStringLiteral("abc"));
  EXPECT_EQ(DecodeBase64String(QStringLiteral("YWI=")), QStringLiteral("ab"));
  EXPECT_EQ(DecodeBase64String(QStringLiteral("YW J")), QString());
  // 57 bytes make one line of 76; the 58th starts the next line.
  const QByteArray b = EncodeBase64Bytes(QByteArray(58, 'x'));
  EXPECT_EQ(b.indexOf("\r\n"), 76);
  EXPECT_TRUE(b.endsWith("eA==\r\n"));
}
