# SPDX-License-Identifier: GPL-3.0-or-later
# Desktop integration: a menu entry, its icons, the software centre listing
# and the manual page, installed beside the program so that desktop
# environments list Melvara among their applications.
include(GNUInstallDirs)

if(UNIX AND NOT APPLE)
    # The entry's file name is the application id the listing refers to.
    set(MELVARA_APP_ID io.github.melvara.melvara)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MELVARA_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MELVARA_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The record types the entry opens that the desktop may not know.
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MELVARA_APP_ID}.mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME ${MELVARA_APP_ID}.xml)

    # Icons: melvara.png is the 256 px one; tools/icon paints the smaller
    # sizes into packaging/icons (melvara_icon . packaging/icons), beside a
    # scalable drawing of the same art.
    set(MELVARA_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/../melvara.png
            DESTINATION ${MELVARA_ICON_DIR}/256x256/apps)
    foreach(size 16 22 24 32 48 64 128)
        install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/melvara-${size}.png
                DESTINATION ${MELVARA_ICON_DIR}/${size}x${size}/apps
                RENAME melvara.png)
    endforeach()
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/melvara.svg
            DESTINATION ${MELVARA_ICON_DIR}/scalable/apps)

    # Manual page, compressed the way Debian ships them (-n: no name or time
    # stamp, so the same page gives the same bytes).
    configure_file(${CMAKE_CURRENT_LIST_DIR}/melvara.6.in
                   ${CMAKE_CURRENT_BINARY_DIR}/melvara.6 @ONLY)
    set(MELVARA_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/melvara.6)
    find_program(MELVARA_GZIP gzip)
    if(MELVARA_GZIP)
        execute_process(COMMAND ${MELVARA_GZIP} -9 -n -c ${MELVARA_MAN_PAGE}
                        OUTPUT_FILE ${MELVARA_MAN_PAGE}.gz
                        RESULT_VARIABLE gzip_result)
        if(gzip_result EQUAL 0)
            set(MELVARA_MAN_PAGE ${MELVARA_MAN_PAGE}.gz)
        endif()
    endif()
    install(FILES ${MELVARA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    # The page describes the engine too: man melvara-engine opens it.
    if(TARGET melvara-engine)
        get_filename_component(melvara_page_name ${MELVARA_MAN_PAGE} NAME)
        string(REPLACE "melvara." "melvara-engine." melvara_engine_page ${melvara_page_name})
        install(CODE "file(CREATE_LINK ${melvara_page_name}
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/${melvara_engine_page}\" SYMBOLIC)")
    endif()

    # The licence terms and the release history, where Debian keeps a
    # package's: the copyright file in Debian's machine-readable format and
    # the changelog compressed the same way as the manual page.
    set(MELVARA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/melvara)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${MELVARA_DOC_DIR})
    configure_file(${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog COPYONLY)
    set(MELVARA_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog)
    if(MELVARA_GZIP)
        execute_process(COMMAND ${MELVARA_GZIP} -9 -n -c ${MELVARA_CHANGELOG}
                        OUTPUT_FILE ${MELVARA_CHANGELOG}.gz
                        RESULT_VARIABLE gzip_result)
        if(gzip_result EQUAL 0)
            set(MELVARA_CHANGELOG ${MELVARA_CHANGELOG}.gz)
        endif()
    endif()
    install(FILES ${MELVARA_CHANGELOG} DESTINATION ${MELVARA_DOC_DIR})

    # Debian ships programs without the compiler's .comment notes; a
    # stripping install (cpack, cmake --install --strip) drops them too.
    if(CMAKE_OBJCOPY)
        foreach(program IN LISTS MELVARA_PROGRAMS)
            install(CODE "if(CMAKE_INSTALL_DO_STRIP)
                execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${MELVARA_GAMES_BINDIR}/$<TARGET_FILE_NAME:${program}>\")
            endif()")
        endforeach()
    endif()
endif()
