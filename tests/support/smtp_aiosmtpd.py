#!/usr/bin/env python3
"""A standard SMTP server (aiosmtpd) on 127.0.0.1 for the mail tests:
STARTTLS required, AUTH LOGIN only over TLS with the user and password given.
Prints "PUERTO <n>" when ready; each message received is written to
<carpeta>/mensaje<n>.eml with the envelope in <carpeta>/sobre<n>.txt.
Arguments: carpeta cert clave usuario password; with cert "-" the server is an
office relay that offers neither STARTTLS nor AUTH (carpeta - - - -)."""
import asyncio, os, socket, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

carpeta, cert, clave, usuario, password = sys.argv[1:6]


class Manejador:
    def __init__(self):
        self.n = 0

    async def handle_DATA(self, server, session, envelope):
        self.n += 1
        with open(os.path.join(carpeta, "mensaje%d.eml" % self.n), "wb") as f:
            f.write(envelope.original_content)
        with open(os.path.join(carpeta, "sobre%d.txt" % self.n), "w") as f:
            f.write(envelope.mail_from + "\n" + "\n".join(envelope.rcpt_tos) + "\n")
        return "250 OK"


def autentica(server, session, envelope, mecanismo, datos):
    ok = isinstance(datos, LoginPassword) and datos.login.decode() == usuario and datos.password.decode() == password
    return AuthResult(success=ok)


libre = socket.socket()
libre.bind(("127.0.0.1", 0))
puerto = libre.getsockname()[1]
libre.close()
if cert == "-":
    c = Controller(Manejador(), hostname="127.0.0.1", port=puerto)
else:
    contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    contexto.load_cert_chain(cert, clave)
    c = Controller(Manejador(), hostname="127.0.0.1", port=puerto, tls_context=contexto, require_starttls=True,
                   auth_require_tls=True, authenticator=autentica)
c.start()
print("PUERTO %d" % puerto, flush=True)
while True:
    time.sleep(3600)
