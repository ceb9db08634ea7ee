// Program entry: the command line, the window, its callbacks, GL start-up and the event loop.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/display.h"
#include "app/init_gl.h"
#include "app/input_callbacks.h"
#include "app/viewer_state.h"
#include "app/window.h"
#include "app/window_requests.h"
#include "assets/reloading.h"
#include "assets/texture_preload.h"
#include "platform/gl.h"
#include "platform/log.h"
#include "platform/window_system.h"

int main(int argc, char **argv) {
    // Before glutInit, so that --help and --version need no display.
    const CommandLine commandLine =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (commandLine.action != CommandLineAction::Run) {
        return answerCommandLine(commandLine);
    }
    if (commandLine.material) {
        // The folder, zip or files looked at, the third image perhaps decoded:
        // before the window, as the set must be known to prepare it.
        const MaterialArguments &arguments = *commandLine.material;
        const UserMaterial material = resolveUserMaterial(arguments.files, arguments.options);
        for (const std::string &line : material.log) {
            logMessage("%s", line.c_str());
        }
        if (!material.windowLine.empty()) {
            showInWindow(viewer.messages, material.windowLine);
        }
        if (material.usable) {
            addUserTextureSet(viewer, userTextureSetOf(material, arguments.heightScale));
        }
    }
    applyStartOptions(viewer, commandLine);

    // Decoding the images and building the normal maps overlaps the window's
    // creation; initGL only uploads them.
    startPreparingTextureSets(viewer.textureSets);

    catchWindowSystemFailures(commandLine.displayName);
    // GLUT sees only its own options: a file after "--" may look like one.
    std::vector<std::string> glutArguments{argv[0]};
    glutArguments.insert(glutArguments.end(), commandLine.glutArguments.begin(),
                         commandLine.glutArguments.end());
    std::vector<char *> glutArgv;
    for (std::string &argument : glutArguments) {
        glutArgv.push_back(argument.data());
    }
    int glutArgc = static_cast<int>(glutArgv.size());
    glutArgv.push_back(nullptr);
    glutInit(&glutArgc, glutArgv.data());
    // Closing the window ends the main loop instead of the process mid-frame.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    // -geometry's size, which glutInit has read too, or the viewer's own.
    openWindow(commandLine.windowWidth, commandLine.windowHeight);
    markWindowOpen();

    glutReshapeFunc(reshape);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutKeyboardFunc(keyboard);
    glutDisplayFunc(display);
    glutSpecialFunc(specialKey);
    glutMouseWheelFunc(mouseWheel);
    glutWindowStatusFunc(windowStatus);

    initGL();
    startWatchingForReloads(viewer.reload, viewer.textureSets, viewer.gl);
    glutMainLoop();
    return 0;
}
