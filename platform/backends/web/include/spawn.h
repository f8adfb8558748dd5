/* The system's spawn.h with the one call the page's C library lacks: closing every
   descriptor from a number up in the child, which platform/printer/printer_port.cpp asks
   for before it starts a print command. A browser starts no command, so the call only
   has to be there (web_system.cpp). */
#ifndef ROOMWISE_WEB_SPAWN_H
#define ROOMWISE_WEB_SPAWN_H

#include_next <spawn.h>

#ifdef __cplusplus
extern "C" {
#endif

int posix_spawn_file_actions_addclosefrom_np(posix_spawn_file_actions_t* actions, int from);

#ifdef __cplusplus
}
#endif

#endif
