#!/usr/bin/python3
"""A stand-in for Twitter's OAuth 1.0a sign-in and status updates, on 127.0.0.1.

Every signature is checked by oauthlib's own endpoints, so a test sees whether
the app's signer agrees with an implementation that is not the app's. The
service prints "PORT <n>" once it listens and serves until it is killed or its
standard input closes. It never prints a token, a secret or a verifier.
Needs Debian's python3-oauthlib, run with /usr/bin/python3.
"""

import argparse
import json
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from oauthlib.common import generate_token
from oauthlib.oauth1 import AccessTokenEndpoint, RequestTokenEndpoint, RequestValidator, ResourceEndpoint
from oauthlib.oauth1.rfc5849.errors import OAuth1Error

MODES = ("normal", "deny", "no-request-token", "no-access-token", "error", "not-json", "odd-errors", "garbled-error")
USER_ID = 4242424242
MAX_BODY = 64 * 1024

NOT_AUTHENTICATED = {"errors": [{"code": 32, "message": "Could not authenticate you."}]}
DUPLICATE = {"errors": [{"code": 187, "message": "Status is a duplicate."}]}
EXPIRED_TOKEN = {"errors": [{"code": 89, "message": "Invalid or expired token."}]}
# A refusal no service should send: a message of 100 kilobytes with line breaks
# and terminal escapes in it, errors that are no objects or hold the wrong
# types, and thousands of them.
GARBLED_ERRORS = {"errors": [{"code": 88, "message": "Rate\nlimit \x1b[31m" + "x" * 100_000}, 7, "text",
                             {"code": "88", "message": 12}, None] + [{"code": 1, "message": "again"}] * 5000}
OVER_CAPACITY = "<html><body>Over capacity</body></html>"
# An error object of a form Twitter does not document: codes as text and null, and entries that are no objects.
ODD_ERRORS = {"errors": [{"code": "187", "message": None}, {"code": None}, 7, "text", [187]]}


def declare_secret(secret):
    """Records what must never reach a log line in the test run's folder of secrets, when there is one."""
    folder = os.environ.get("QUILLORA_TEST_LOG_DIR")
    if folder:
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "secrets-peer-%d.txt" % os.getpid()), "a", encoding="utf-8") as secrets:
            secrets.write(secret + "\n")


def issue():
    """A fresh token, token secret or verifier."""
    token = generate_token()
    declare_secret(token)
    return token


class Validator(RequestValidator):
    """The one client, with the tokens issued to it; oauthlib asks it what is known."""

    def __init__(self, consumer_key, consumer_secret):
        super().__init__()
        self.consumer_key = consumer_key
        self.consumer_secret = consumer_secret
        declare_secret(consumer_key)
        declare_secret(consumer_secret)
        # request token -> {"secret", "callback", "verifier"}
        self.request_tokens = {}
        # access token -> secret
        self.access_tokens = {}
        self.seen_nonces = set()

    # The signer's nonces are 16 random bytes in hex.
    nonce_length = (20, 32)
    enforce_ssl = False

    # Tokens oauthlib checks against when the real one is unknown, so that a
    # refusal takes the same path; they are never issued.
    dummy_client = "dummyclientkey0000000000"
    dummy_request_token = "dummyrequesttoken0000000000"
    dummy_access_token = "dummyaccesstoken00000000000"

    def get_client_secret(self, client_key, request):
        return self.consumer_secret if client_key == self.consumer_key else "dummy"

    def get_request_token_secret(self, client_key, token, request):
        entry = self.request_tokens.get(token)
        return entry["secret"] if entry else "dummy"

    def get_access_token_secret(self, client_key, token, request):
        return self.access_tokens.get(token, "dummy")

    def get_default_realms(self, client_key, request):
        return []

    def get_realms(self, token, request):
        return []

    def validate_client_key(self, client_key, request):
        return client_key == self.consumer_key

    def validate_request_token(self, client_key, token, request):
        return token in self.request_tokens

    def validate_access_token(self, client_key, token, request):
        return token in self.access_tokens

    def validate_timestamp_and_nonce(self, client_key, timestamp, nonce, request, request_token=None, access_token=None):
        key = (client_key, timestamp, nonce, request_token or access_token)
        if key in self.seen_nonces:
            return False
        self.seen_nonces.add(key)
        return True

    def validate_redirect_uri(self, client_key, redirect_uri, request):
        return urllib.parse.urlsplit(redirect_uri).scheme in ("http", "https")

    def validate_requested_realms(self, client_key, realms, request):
        return True

    def validate_realms(self, client_key, token, request, uri=None, realms=None):
        return True

    def validate_verifier(self, client_key, token, verifier, request):
        entry = self.request_tokens.get(token)
        return entry is not None and entry["verifier"] == verifier


class Service:
    """What the handlers share; one request is handled at a time."""

    def __init__(self, options):
        self.lock = threading.Lock()
        self.validator = Validator(options.consumer_key, options.consumer_secret)
        # oauthlib's checks of the three kinds of request: each takes the
        # address, the body and the headers and gives (valid, oauthlib request).
        request_token = RequestTokenEndpoint(self.validator)
        access_token = AccessTokenEndpoint(self.validator)
        resource = ResourceEndpoint(self.validator)
        self.check_request_token = lambda uri, body, headers: request_token.validate_request_token_request(
            request_token._create_request(uri, "POST", body, headers))
        self.check_access_token = lambda uri, body, headers: access_token.validate_access_token_request(
            access_token._create_request(uri, "POST", body, headers))
        self.check_resource = lambda uri, body, headers: resource.validate_protected_resource_request(
            uri, "POST", body, headers)
        self.screen_name = options.screen_name
        self.mode = options.mode
        self.served = []
        self.statuses = set()
        self.next_tweet_id = 1470000000000000001


def form(pairs):
    return urllib.parse.urlencode(pairs)


def with_query(address, pairs):
    return address + ("&" if "?" in address else "?") + form(pairs)


class Handler(BaseHTTPRequestHandler):
    server_version = "TwitterStandIn/1"

    def log_message(self, format, *args):
        # The default request log would show queries, which hold tokens.
        pass

    def do_GET(self):
        self.handle_request("GET", b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length < 0 or length > MAX_BODY:
            self.answer(413, "text/plain", "too large")
            return
        self.handle_request("POST", self.rfile.read(length))

    def handle_request(self, method, body):
        service = self.server.service
        split = urllib.parse.urlsplit(self.path)
        routes = {
            ("POST", "/oauth/request_token"): self.request_token,
            ("GET", "/oauth/authenticate"): self.authenticate,
            ("POST", "/oauth/access_token"): self.access_token,
            ("POST", "/1.1/statuses/update.json"): self.update,
            ("POST", "/_control/mode"): self.set_mode,
            ("GET", "/_control/log"): self.show_log,
        }
        route = routes.get((method, split.path))
        with service.lock:
            if route is None:
                entry = {"endpoint": split.path, "valid": False, "status": 404}
                self.answer(404, "text/plain", "no such page")
            else:
                entry = route(service, split, body.decode("utf-8", "replace"))
            if entry is not None:
                service.served.append(entry)

    # The address the client signed: the host it asked for and the path with its query.
    def address(self):
        host = self.headers.get("Host") or "127.0.0.1:%d" % self.server.server_address[1]
        return "http://" + host + self.path

    def oauth_headers(self):
        return {name: self.headers[name] for name in ("Authorization", "Content-Type") if name in self.headers}

    def refuse(self, split, reason):
        sys.stderr.write("twitter_service: refused %s: %s\n" % (split.path, reason))
        sys.stderr.flush()
        self.answer_json(401, NOT_AUTHENTICATED)
        return {"endpoint": split.path, "valid": False, "status": 401}

    def checked(self, check, body):
        """The oauthlib request when oauthlib accepts it, else nothing and the reason."""
        try:
            valid, request = check(self.address(), body, self.oauth_headers())
        except OAuth1Error as error:
            return None, error.description
        except ValueError:
            # oauthlib's words here would quote the body.
            return None, "not a form-encoded request"
        if not valid:
            reasons = ", ".join(k for k, v in (request.validator_log if request else {}).items() if not v)
            return None, reasons or "not valid"
        return request, None

    def request_token(self, service, split, body):
        request, reason = self.checked(service.check_request_token, body)
        if request is None:
            return self.refuse(split, reason)
        if service.mode == "no-request-token":
            self.answer(200, "application/x-www-form-urlencoded", "oauth_callback_confirmed=true")
        else:
            token, secret = issue(), issue()
            service.validator.request_tokens[token] = {
                "secret": secret, "callback": request.redirect_uri, "verifier": issue()}
            self.answer(200, "application/x-www-form-urlencoded",
                        form([("oauth_token", token), ("oauth_token_secret", secret),
                              ("oauth_callback_confirmed", "true")]))
        return {"endpoint": split.path, "valid": True, "status": 200}

    def authenticate(self, service, split, body):
        token = dict(urllib.parse.parse_qsl(split.query)).get("oauth_token", "")
        entry = service.validator.request_tokens.get(token)
        if entry is None:
            self.answer(400, "text/html", "<html><body>This page is no longer valid.</body></html>")
            return {"endpoint": split.path, "valid": False, "status": 400}
        if service.mode == "deny":
            location = with_query(entry["callback"], [("denied", token)])
        else:
            location = with_query(entry["callback"], [("oauth_token", token), ("oauth_verifier", entry["verifier"])])
        self.answer(302, "text/html", "<html><body>Redirecting</body></html>", {"Location": location})
        return {"endpoint": split.path, "valid": True, "status": 302}

    def access_token(self, service, split, body):
        request, reason = self.checked(service.check_access_token, body)
        if request is None:
            return self.refuse(split, reason)
        # A request token buys one access token.
        del service.validator.request_tokens[request.resource_owner_key]
        pairs = [("user_id", str(USER_ID)), ("screen_name", service.screen_name)]
        if service.mode == "no-access-token":
            pairs[0] = ("user_id", "1")
        else:
            token, secret = issue(), issue()
            service.validator.access_tokens[token] = secret
            pairs = [("oauth_token", token), ("oauth_token_secret", secret)] + pairs
        self.answer(200, "application/x-www-form-urlencoded", form(pairs))
        return {"endpoint": split.path, "valid": True, "status": 200}

    def update(self, service, split, body):
        request, reason = self.checked(service.check_resource, body)
        if request is None:
            return self.refuse(split, reason)
        entry = {"endpoint": split.path, "valid": True}
        if service.mode == "error":
            entry["status"] = self.answer_json(401, EXPIRED_TOKEN)
            return entry
        if service.mode == "not-json":
            entry["status"] = self.answer(200, "text/html", OVER_CAPACITY)
            return entry
        if service.mode == "odd-errors":
            entry["status"] = self.answer_json(403, ODD_ERRORS)
            return entry
        if service.mode == "garbled-error":
            entry["status"] = self.answer_json(403, GARBLED_ERRORS)
            return entry
        text = dict(urllib.parse.parse_qsl(body, keep_blank_values=True)).get("status", "")
        if text in service.statuses:
            entry["status"] = self.answer_json(403, DUPLICATE)
            return entry
        service.statuses.add(text)
        tweet_id = service.next_tweet_id
        service.next_tweet_id += 1
        entry["status"] = self.answer_json(200, {
            "id": tweet_id,
            "id_str": str(tweet_id),
            "text": text,
            "created_at": time.strftime("%a %b %d %H:%M:%S +0000 %Y", time.gmtime()),
            "user": {"id": USER_ID, "id_str": str(USER_ID), "screen_name": service.screen_name},
        })
        entry["text"] = text
        return entry

    def set_mode(self, service, split, body):
        if body not in MODES:
            self.answer(400, "text/plain", "unknown mode")
        else:
            service.mode = body
            self.answer(200, "text/plain", body)
        return None

    def show_log(self, service, split, body):
        self.answer_json(200, service.served)
        return None

    def answer_json(self, status, value):
        return self.answer(status, "application/json; charset=utf-8", json.dumps(value, ensure_ascii=False))

    def answer(self, status, content_type, text, headers=None):
        data = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(data)
        return status


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--consumer-key", required=True)
    parser.add_argument("--consumer-secret", required=True)
    parser.add_argument("--screen-name", default="quillora_learner")
    parser.add_argument("--mode", default="normal", choices=MODES)
    parser.add_argument("--port", type=int, default=0, help="0, the default, takes any free port")
    options = parser.parse_args()

    server = ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    server.daemon_threads = True
    server.service = Service(options)

    def end_with_stdin():
        sys.stdin.buffer.read()
        os._exit(0)

    threading.Thread(target=end_with_stdin, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
