#!/usr/bin/env python3
"""Fake DNS server for the mail-server lookup tests.

Listens on UDP 127.0.0.1 (port printed as "PUERTO <n>"), answers each query
from a JSON script {name: [[type, ...], ...]} ("MX", preference, host) or
("CNAME", host); a name missing from the script gets no answers; the key
"*silencio*" set to true answers nothing at all. Every asked name is
appended to the record file, one a line.
"""
import json, socket, struct, sys


def nombre(n):
    return b"".join(bytes([len(p)]) + p.encode() for p in n.split(".") if p) + b"\0"


def main():
    guion = json.load(open(sys.argv[1]))
    registro = sys.argv[2]
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind(("127.0.0.1", 0))
    print("PUERTO %d" % s.getsockname()[1], flush=True)
    while True:
        datos, quien = s.recvfrom(2048)
        pos, etiquetas = 12, []
        while datos[pos]:
            etiquetas.append(datos[pos + 1:pos + 1 + datos[pos]].decode())
            pos += 1 + datos[pos]
        pregunta = datos[12:pos + 5]
        q = ".".join(etiquetas)
        with open(registro, "a") as f:
            f.write(q + "\n")
        if guion.get("*silencio*"):
            continue
        respuestas = b""
        lista = guion.get(q, [])
        for r in lista:
            if r[0] == "MX":
                rdata = struct.pack(">H", r[1]) + nombre(r[2])
                tipo = 15
            else:
                rdata = nombre(r[1])
                tipo = 5
            respuestas += b"\xc0\x0c" + struct.pack(">HHIH", tipo, 1, 300, len(rdata)) + rdata
        cabecera = datos[:2] + struct.pack(">HHHHH", 0x8180, 1, len(lista), 0, 0)
        s.sendto(cabecera + pregunta + respuestas, quien)


if __name__ == "__main__":
    main()
