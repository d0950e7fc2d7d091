#!/usr/bin/env python3
"""Scripted SMTP/POP3 server for the mail tests.

Listens on 127.0.0.1 (port 0: the system picks one, printed as "PUERTO <n>"),
plays the replies of a JSON script and appends every byte the client sends to
a record file, with a "[CONEXION]" line at each connection and "[TLS]" when
the connection turns encrypted. Runs until it is killed.

Script keys: "modo" ("smtp" or "pop3"), "tls" ("none", "implicit",
"starttls"), "saludo" (greeting line), "ehlo" (lines of the EHLO reply),
"ehlo_tls" (lines after STARTTLS; "ehlo" when absent), "respuestas" (verb ->
reply line, or a list played in turn; null stays silent), "usuario" and
"clave" (the login accepted), "cerrar_tras_fin" (true: the connection is
closed right after the reply to the message's end, or where it would be).
"""
import base64, json, socket, ssl, sys


def main():
    guion = json.load(open(sys.argv[1]))
    registro = sys.argv[2]
    cert, clave = (sys.argv[3], sys.argv[4]) if len(sys.argv) > 4 else (None, None)
    ctx = None
    if cert:
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(cert, clave)
    srv = socket.socket()
    srv.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    srv.bind(("127.0.0.1", 0))
    srv.listen(5)
    print("PUERTO %d" % srv.getsockname()[1], flush=True)
    turnos = {}
    while True:
        con, _ = srv.accept()
        try:
            Sesion(con, guion, registro, ctx, turnos).corre()
        except Exception as e:  # a dropped client ends only its session
            with open(registro, "ab") as f:
                f.write(("[FALLO %s]\r\n" % e).encode())
        finally:
            try:
                con.close()
            except Exception:
                pass


class Sesion:
    def __init__(self, con, guion, registro, ctx, turnos):
        self.con, self.guion, self.registro, self.ctx, self.turnos = con, guion, registro, ctx, turnos
        self.buf = b""
        self.apunta(b"[CONEXION]\r\n")
        if guion.get("tls") == "implicit":
            self.cifra()

    def apunta(self, datos):
        with open(self.registro, "ab") as f:
            f.write(datos)

    def cifra(self):
        self.con = self.ctx.wrap_socket(self.con, server_side=True)
        self.apunta(b"[TLS]\r\n")

    def envia(self, *lineas):
        self.con.sendall("".join(l + "\r\n" for l in lineas).encode("latin-1"))

    def linea(self):
        while b"\r\n" not in self.buf:
            trozo = self.con.recv(65536)
            if not trozo:
                raise EOFError("closed")
            self.apunta(trozo)
            self.buf += trozo
        l, self.buf = self.buf.split(b"\r\n", 1)
        return l.decode("latin-1")

    def respuesta(self, verbo, defecto):
        r = self.guion.get("respuestas", {})
        if verbo not in r:
            return defecto
        v = r[verbo]
        if isinstance(v, list):
            n = self.turnos.get(verbo, 0)
            self.turnos[verbo] = n + 1
            return v[min(n, len(v) - 1)]
        return v

    def responde(self, verbo, defecto):
        r = self.respuesta(verbo, defecto)
        if r is not None:
            self.envia(*(r if isinstance(r, list) else [r]))

    def corre(self):
        if self.guion.get("modo") == "pop3":
            return self.pop3()
        self.envia(self.guion.get("saludo", "220 scripted ESMTP"))
        cifrado = self.guion.get("tls") == "implicit"
        while True:
            l = self.linea()
            verbo = l.split(" ")[0].split(":")[0].upper()
            if verbo == "EHLO":
                lineas = self.guion.get("ehlo_tls" if cifrado and "ehlo_tls" in self.guion else "ehlo",
                                        ["250-scripted", "250 AUTH LOGIN"])
                self.responde("EHLO", lineas)
            elif verbo == "STARTTLS":
                self.envia("220 2.0.0 Ready to start TLS")
                self.cifra()
                cifrado = True
            elif verbo == "AUTH":
                self.envia("334 VXNlcm5hbWU6")
                u = base64.b64decode(self.linea()).decode("latin-1")
                self.envia("334 UGFzc3dvcmQ6")
                c = base64.b64decode(self.linea()).decode("latin-1")
                ok = u == self.guion.get("usuario", "") and c == self.guion.get("clave", "")
                self.envia("235 2.7.0 Authentication successful" if ok else "535 5.7.8 Authentication failed")
            elif verbo == "DATA":
                r = self.respuesta("DATA", "354 End data with <CR><LF>.<CR><LF>")
                self.envia(r)
                if not r.startswith("354"):
                    continue
                while self.linea() != ".":
                    pass
                self.responde("FIN", "250 2.0.0 OK queued")
                if self.guion.get("cerrar_tras_fin"):
                    return
            elif verbo == "QUIT":
                self.envia("221 2.0.0 Bye")
                return
            else:
                self.responde(verbo, "250 2.0.0 OK")

    def pop3(self):
        self.envia("+OK POP3 scripted ready")
        while True:
            l = self.linea()
            verbo = l.split(" ")[0].upper()
            if verbo == "CAPA":
                capas = ["USER"] + (["STLS"] if self.guion.get("tls") == "starttls" else [])
                self.envia("+OK", *capas, ".")
            elif verbo == "STLS":
                self.envia("+OK Begin TLS")
                self.cifra()
            elif verbo == "USER":
                self.usuario = l[5:]
                self.envia("+OK")
            elif verbo == "PASS":
                ok = self.usuario == self.guion.get("usuario", "") and l[5:] == self.guion.get("clave", "")
                self.envia("+OK logged in" if ok else "-ERR invalid login")
            elif verbo == "QUIT":
                self.envia("+OK bye")
                return
            else:
                self.responde(verbo, "+OK")


if __name__ == "__main__":
    main()
