#!/usr/bin/python3
"""Relays a second X display number to an X server, and can stop answering new clients.

Usage: display_relay.py SERVER_DISPLAY RELAY_DISPLAY (numbers, local sockets only). Every
connection to the relay's display is passed on to the server's, until SIGUSR1 arrives: from
then on a new connection is accepted and left without an answer, as a server that serves no
new client would. Prints "ready" once the relay's display can be reached, and "held a client at
T" (seconds since the epoch) for each connection left without an answer.
"""
import os
import signal
import socket
import sys
import threading
import time

server_path = f"/tmp/.X11-unix/X{sys.argv[1]}"
relay_path = f"/tmp/.X11-unix/X{sys.argv[2]}"
stalling = threading.Event()
signal.signal(signal.SIGUSR1, lambda *_: stalling.set())
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))  # so that the socket file goes


def copy(source, destination):
    try:
        while data := source.recv(65536):
            destination.sendall(data)
    except OSError:
        pass
    for end in (source, destination):
        try:
            end.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(relay_path)
listener.listen(16)
print("ready", flush=True)
held = []
try:
    while True:
        client, _ = listener.accept()
        if stalling.is_set():
            held.append(client)  # never read, never answered
            print(f"held a client at {time.time():.6f}", flush=True)
            continue
        server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        server.connect(server_path)
        for pair in ((client, server), (server, client)):
            threading.Thread(target=copy, args=pair, daemon=True).start()
finally:
    os.unlink(relay_path)
