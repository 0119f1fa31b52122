// The geography file compiled into the program, so that no chart depends on
// a file found at run time: its bytes between kestrel_earth_data and
// kestrel_earth_end.
__asm__(
    ".section .rodata\n"
    ".global kestrel_earth_data\n"
    ".global kestrel_earth_end\n"
    ".balign 16\n"
    "kestrel_earth_data:\n"
    ".incbin \"" KESTREL_EARTH_FILE
    "\"\n"
    "kestrel_earth_end:\n"
    ".byte 0\n"
    ".previous\n");
