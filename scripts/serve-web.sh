#!/usr/bin/env bash
# Serves the web build (build-web/web/, made by scripts/build-web.sh) on 127.0.0.1 and
# prints its address; open it in a browser. Any static file server would do: the page
# needs no special headers.
#   bash scripts/serve-web.sh            # http://127.0.0.1:8123/
#   bash scripts/serve-web.sh --port 0   # any free port (the printed address says which)
#   bash scripts/serve-web.sh --dir DIR  # another build's folder
# Stops with Ctrl-C.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${SALON_WEB_PORT:-8123}
dir=build-web/web
while (($#)); do
  case $1 in
    --port) port=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    *) echo "usage: serve-web.sh [--port N] [--dir DIR]" >&2; exit 2 ;;
  esac
done
if [ ! -f "$dir/index.html" ]; then
  echo "no web build in $dir: run bash scripts/build-web.sh first" >&2
  exit 1
fi
exec python3 -u - "$dir" "$port" <<'PY'
import functools, http.server, sys

folder, port = sys.argv[1], int(sys.argv[2])

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # A new build is seen at the next load.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), fmt % args))

server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
print("serving %s at http://127.0.0.1:%d/" % (folder, server.server_address[1]), flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
