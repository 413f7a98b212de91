"""The listening side shared by the scripted test peers: a loopback TCP
listener whose connections each get a thread, until `stop` is set."""
import socket
import threading


def listen(host, port, receive_buffer=None):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    if receive_buffer:
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    listener.bind((host, port))
    listener.listen(8)
    listener.settimeout(0.2)
    return listener


def serve(listener, stop, handle, *args):
    """Calls handle(conn, *args) on a thread of its own for each connection."""
    while not stop.is_set():
        try:
            conn, _ = listener.accept()
        except socket.timeout:
            continue
        threading.Thread(target=handle, args=(conn,) + args, daemon=True).start()
    listener.close()
