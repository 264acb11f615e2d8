#!/usr/bin/env python3
# The app's CPU use at rest after a flash card's recording has played: the app
# under an Xvfb of its own, with SDL's silent audio driver, keys through the X
# server's XTest (home, Practice, Start, M for the sound, which plays the
# card), then the CPU time over 10 s from 6 s on, and the threads left.
#
#   tools/measure/idle_after_recording.py build/quillora
import ctypes, os, subprocess, sys, time

disp=":93"
xvfb=subprocess.Popen(["Xvfb",disp,"-screen","0","1280x800x24","-nolisten","tcp"],stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL)
time.sleep(1)
home="/tmp/idle-home"; subprocess.run(["rm","-rf",home]); os.makedirs(home,mode=0o700)
env=dict(os.environ,DISPLAY=disp,HOME=home,XDG_DATA_HOME=home,XDG_RUNTIME_DIR=home,SDL_AUDIODRIVER="dummy",QUILLORA_STAGE_REPORT=home+"/stage.txt")
app=subprocess.Popen([sys.argv[1]],env=env,stdout=open(home+"/app.log","w"),stderr=subprocess.STDOUT)
X=ctypes.cdll.LoadLibrary("libX11.so.6"); T=ctypes.cdll.LoadLibrary("libXtst.so.6")
X.XOpenDisplay.restype=ctypes.c_void_p
d=ctypes.c_void_p(X.XOpenDisplay(disp.encode()))
X.XStringToKeysym.restype=ctypes.c_ulong
def key(name):
    ks=X.XStringToKeysym(name.encode()); kc=X.XKeysymToKeycode(d,ctypes.c_ulong(ks))
    T.XTestFakeKeyEvent(d,kc,1,0); T.XTestFakeKeyEvent(d,kc,0,0); X.XFlush(d); time.sleep(0.4)
def scene():
    try: return open(home+"/stage.txt").read().split("\n")[1]
    except Exception: return ""
time.sleep(4)
X.XWarpPointer(d,0,X.XDefaultRootWindow(d),0,0,0,0,640,400); X.XFlush(d)
key("Escape")  # the privacy notice
for k in ["Down","Down"]: key(k)
key("Return"); time.sleep(1); print(scene())
key("Return"); time.sleep(1); print(scene())
key("m"); time.sleep(6)  # sound on: the card's recording plays, then quiet
def cpu():
    f=open(f"/proc/{app.pid}/stat").read().split(")")[1].split(); return int(f[11])+int(f[12])
a=cpu(); t=time.time(); time.sleep(10); b=cpu(); el=time.time()-t
hz=os.sysconf("SC_CLK_TCK")
print("cpu %.2f %%" % (100.0*(b-a)/hz/el))
tasks=[open(f"/proc/{app.pid}/task/{x}/comm").read().strip() for x in os.listdir(f"/proc/{app.pid}/task")]
print("threads", tasks)
app.terminate(); app.wait(); xvfb.terminate()
print(open(home+"/app.log").read()[-600:])
