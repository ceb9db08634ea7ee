// The one include for GL, GLU and freeglut. libepoxy must come before any
// other GL header: it provides every entry point, core and extension alike.
#pragma once

#include <epoxy/gl.h>

#include <GL/freeglut.h>
#include <GL/glu.h>
