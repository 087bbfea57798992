# Microsoft Developer Studio Generated NMAKE File, Based on Main.dsp
!IF "$(CFG)" == ""
CFG=Main - Win32 Debug
!MESSAGE No configuration specified. Defaulting to Main - Win32 Debug.
!ENDIF 

CPP=cl.exe
RSC=rc.exe

ALL : "$(OUTDIR)\Main.exe"

!IF "$(CFG)" == "Main - Win32 Release" || "$(CFG)" == "Main - Win32 Debug"
SOURCE=.\Main.cpp

"$(INTDIR)\Main.obj" : $(SOURCE) "$(INTDIR)"

source=.\Util.CPP

"$(INTDIR)\Util.obj" : $(SOURCE) "$(INTDIR)"

SOURCE=.\main.h
SOURCE="$(InputPath)"

!ENDIF 

