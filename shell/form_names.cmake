# Writes OUTPUT, a C++ source with the names of the windows and controls of the forms in FORMS
# (a list of .ui files) for the run-time error report: for each form its window id (the top
# widget's dynamic property windowId), the top widget's name and its widgets' names in the order
# of the form, control id 1 first. Used as
#   cmake -DFORMS=a.ui;b.ui -DOUTPUT=names.cpp -DFUNCTION=formNames -P form_names.cmake
set(entries "")
foreach(form IN LISTS FORMS)
  file(READ ${form} text)
  string(REGEX MATCH "<property name=\"windowId\"[^>]*>[ \t\r\n]*<number>([0-9]+)</number>" id_match "${text}")
  if(NOT id_match)
    message(FATAL_ERROR "${form}: the top widget carries no windowId")
  endif()
  set(window_id ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "<widget class=\"[^\"]*\" name=\"[^\"]*\"" widgets "${text}")
  set(names "")
  foreach(widget IN LISTS widgets)
    string(REGEX REPLACE "^<widget class=\"[^\"]*\" name=\"([^\"]*)\"$" "\\1" name "${widget}")
    list(APPEND names "${name}")
  endforeach()
  list(POP_FRONT names window_name)
  set(controls "")
  foreach(name IN LISTS names)
    string(APPEND controls "\n             u8\"${name}\",")
  endforeach()
  string(APPEND entries "\n        {${window_id}u, u8\"${window_name}\", {${controls}\n        }},")
endforeach()
file(WRITE ${OUTPUT}.new "// Generated from the forms by form_names.cmake.
#include \"shell/form_names.h\"

namespace shell {

const std::vector<FormNames>& ${FUNCTION}() {
    static const std::vector<FormNames> forms = {${entries}
    };
    return forms;
}

}  // namespace shell
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
