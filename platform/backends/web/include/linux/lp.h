/* What the page's build has of the kernel's parallel-port header: the status request and
   the two status lines that platform/printer/printer_port.cpp reads. A browser has no
   ports, so the request always fails there; the values are the kernel's all the same. */
#ifndef ROOMWISE_WEB_LINUX_LP_H
#define ROOMWISE_WEB_LINUX_LP_H

#define LPGETSTATUS 0x060b
#define LP_PACK 0x40
#define LP_PERRORP 0x08

#endif
