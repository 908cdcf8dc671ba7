/* The layout of the programs' images (TSLY.EXE, SETUP.EXE and the floors that
   the bench compares them with): ld's own layout for pei-x86-64, with the
   sections that no program here has left out, and fewer sections.

   Each section of an image is padded to 512 bytes in the file, so a section
   costs up to 511 bytes beyond its content. The read-only data that the
   loader reads (.xdata, the unwind data that .pdata points into; .idata, the
   imports; .pdata, the exception table; .edata, the exports) go into .rdata,
   as Microsoft's linker places all but the exception table. The loader finds
   each by its directory in the image's header, whatever section holds it, and
   makes the import address table writable while it binds the imports. ld
   fills the import and import address table directories from the symbols
   below (.idata$2 to .idata$6, as RVAs), and the export and exception
   directories only from sections of those names: after the link,
   platform/win32/image_tables.py fills them from the symbols that mark their
   tables here. .rsrc and .reloc stay sections of their own: ld fills their
   directories from their names, and writes the base relocations only into a
   section of its own after every other (docs/windows.md, "The programs'
   images"). */
OUTPUT_FORMAT(pei-x86-64)
SECTIONS
{
  . = SIZEOF_HEADERS;
  . = ALIGN(__section_alignment__);
  .text  __image_base__ + ( __section_alignment__ < 0x1000 ? . : __section_alignment__ ) :
  {
    KEEP (*(SORT_NONE(.init)))
    *(.text)
    *(SORT(.text$*))
    *(.text.*)
    . = ALIGN(8);
    /* The static constructors and destructors, each list between a count of
       -1 and a null (platform/win32/startup.cpp runs the constructors). */
    ___CTOR_LIST__ = .;
    __CTOR_LIST__ = .;
    LONG (-1); LONG (-1);
    KEEP (*(.ctors));
    KEEP (*(.ctor));
    KEEP (*(SORT_BY_NAME(.ctors.*)));
    LONG (0); LONG (0);
    ___DTOR_LIST__ = .;
    __DTOR_LIST__ = .;
    LONG (-1); LONG (-1);
    KEEP (*(.dtors));
    KEEP (*(.dtor));
    KEEP (*(SORT_BY_NAME(.dtors.*)));
    LONG (0); LONG (0);
    KEEP (*(SORT_NONE(.fini)))
  }
  .data BLOCK(__section_alignment__) :
  {
    __data_start__ = . ;
    *(.data)
    *(SORT(.data$*))
    __data_end__ = . ;
  }
  .rdata BLOCK(__section_alignment__) :
  {
    /* The exports first: ld writes their addresses as offsets from the start
       of the section that holds them. Between the symbols from which
       platform/win32/image_tables.py fills their directory. */
    __edata_start__ = .;
    *(.edata)
    __edata_end__ = .;
    *(.rdata)
    *(SORT(.rdata$*))
    /* The programs run no pseudo-relocations (they are linked with
       --disable-auto-import and without the C run-time's start-up code): the
       list stays empty, and is kept for the symbols that name it. */
    . = ALIGN(4);
    __rt_psrelocs_start = .;
    KEEP (*(.rdata_runtime_pseudo_reloc))
    __rt_psrelocs_end = .;
    . = ALIGN(4);
    KEEP (*(.xdata*))
    /* The imports, in ld's order: the directory and its null end, the lookup
       table, the address table, then the names. */
    . = ALIGN(4);
    ".idata$2" = . - __image_base__;
    KEEP (SORT(*)(.idata$2))
    KEEP (SORT(*)(.idata$3))
    LONG (0); LONG (0); LONG (0); LONG (0); LONG (0);
    . = ALIGN(8);
    ".idata$4" = . - __image_base__;
    KEEP (SORT(*)(.idata$4))
    ".idata$5" = . - __image_base__;
    __IAT_start__ = .;
    SORT(*)(.idata$5)
    __IAT_end__ = .;
    ".idata$6" = . - __image_base__;
    KEEP (SORT(*)(.idata$6))
    KEEP (SORT(*)(.idata$7))
    /* The exception table, between the symbols from which
       platform/win32/image_tables.py fills its directory after the link (ld
       fills it only from a section of its name). */
    . = ALIGN(4);
    __pdata_start__ = .;
    KEEP (*(.pdata*))
    __pdata_end__ = .;
  }
  __rt_psrelocs_size = __rt_psrelocs_end - __rt_psrelocs_start;
  ___RUNTIME_PSEUDO_RELOC_LIST_END__ = __rt_psrelocs_end;
  __RUNTIME_PSEUDO_RELOC_LIST_END__ = __rt_psrelocs_end;
  ___RUNTIME_PSEUDO_RELOC_LIST__ = __rt_psrelocs_start;
  __RUNTIME_PSEUDO_RELOC_LIST__ = __rt_psrelocs_start;
  .bss BLOCK(__section_alignment__) :
  {
    __bss_start__ = . ;
    *(.bss)
    *(COMMON)
    __bss_end__ = . ;
  }
  /DISCARD/ :
  {
    *(.debug$S)
    *(.debug$T)
    *(.debug$F)
    *(.drectve)
    *(.note.GNU-stack)
    *(.gnu.lto_*)
  }
  .rsrc BLOCK(__section_alignment__) : SUBALIGN(4)
  {
    KEEP (*(.rsrc))
    KEEP (*(.rsrc$*))
  }
  /* The base relocations, and after them one block of none (the page at RVA
     0, its size 8: its header alone). An image with nothing to relocate
     would otherwise have no relocation section, and Windows relocates only
     an image that has one: the block keeps address randomization for it. */
  .reloc BLOCK(__section_alignment__) :
  {
    *(.reloc)
    LONG (0); LONG (8);
  }
}
