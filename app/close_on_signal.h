#pragma once

// From now on SIGTERM, SIGINT and SIGHUP close the application's windows as
// their close boxes do, so that the end of a session, Ctrl+C in a terminal or
// a closed terminal ends the viewer the ordinary way. An open question is
// answered No. Call once, after the QApplication is made.
void closeWindowsOnTerminationSignals();
