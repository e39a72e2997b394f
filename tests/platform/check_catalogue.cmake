# Whether a message catalogue has fallen behind the code: lupdate updates a copy of it from the
# sources, and then no text may be new (unfinished), gone from the code (vanished, obsolete) or
# without a translation, and each translation must hold the placeholders (%1 …) of its source.
#   cmake -DLUPDATE=… -DOPTIONS=… -DCATALOGUE=….ts -DSOURCES=LIST_FILE -DINCLUDE=DIR -DWORK=DIR
#         -P check_catalogue.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${CATALOGUE}" NAME)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(copy "${WORK}/${name}")
file(COPY_FILE "${CATALOGUE}" "${copy}")

execute_process(
    COMMAND "${LUPDATE}" ${OPTIONS} -I "${INCLUDE}" "@${SOURCES}" -ts "${copy}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${output}")
endif()
# lupdate's complaints about the code (a tr() it cannot place, a broken literal) are faults too;
# its notes on qualified names it does not know (std::string) are not.
string(REGEX MATCHALL
       "[^\n]*([Ww]arning|[Ee]rror|[Cc]annot|lacks Q_OBJECT|Discarding|Unbalanced|Unterminated|Excess)[^\n]*"
       complaints "${output}")
if(complaints)
    list(JOIN complaints "\n  " complaints)
    message(FATAL_ERROR "lupdate complains about the sources:\n  ${complaints}")
endif()

file(READ "${copy}" ts)
# Semicolons would split CMake's lists: they stand as "@semicolon@" meanwhile.
string(REPLACE ";" "@semicolon@" ts "${ts}")
set(faults)
string(REGEX MATCHALL "<message[^>]*>[^<]*<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)*<translation[^>]*>[^<]*</translation>|<message[^>]*>[^<]*<source>[^<]*</source>[^<]*(<[a-z]*comment>[^<]*</[a-z]*comment>[^<]*)*<translation[^>]*/>"
       messages "${ts}")
list(LENGTH messages count)
foreach(message IN LISTS messages)
    string(REGEX MATCH "<source>([^<]*)</source>" _ "${message}")
    set(source "${CMAKE_MATCH_1}")
    set(translation "")
    if(message MATCHES "<translation[^>]*>([^<]*)</translation>")
        set(translation "${CMAKE_MATCH_1}")
    endif()
    if(message MATCHES "type=\"unfinished\"")
        list(APPEND faults "not translated (new in the code, or marked unfinished): ${source}")
    elseif(message MATCHES "type=\"(vanished|obsolete)\"")
        list(APPEND faults "no longer in the code (remove it): ${source}")
    elseif(translation STREQUAL "")
        list(APPEND faults "empty translation: ${source}")
    else()
        string(REGEX MATCHALL "%[0-9]+" wanted "${source}")
        string(REGEX MATCHALL "%[0-9]+" given "${translation}")
        list(SORT wanted)
        list(REMOVE_DUPLICATES wanted)
        list(SORT given)
        list(REMOVE_DUPLICATES given)
        if(NOT wanted STREQUAL given)
            if(NOT wanted)
                set(wanted none)
            endif()
            if(NOT given)
                set(given none)
            endif()
            list(APPEND faults "placeholders ${wanted} in the source, ${given} in the translation: ${source}")
        endif()
    endif()
endforeach()

string(REGEX MATCHALL "<message[ >]" all "${ts}")
list(LENGTH all all_count)
if(NOT all_count EQUAL count)
    list(APPEND faults "${all_count} messages, of which only ${count} read as source and translation")
endif()

if(faults)
    list(LENGTH faults fault_count)
    list(JOIN faults "\n  " faults)
    string(REPLACE "@semicolon@" ";" faults "${faults}")
    message(FATAL_ERROR "${name} is behind the code (${fault_count} faults); update it with "
            "`cmake --build BUILD --target update_translations` and translate:\n  ${faults}")
endif()
message(STATUS "${name}: ${count} messages, every one translated and in the code")
