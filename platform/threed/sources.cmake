list(APPEND KPLATFORM_SOURCES
  threed/ThreedSupport.cpp threed/ThreedSupport.h
  threed/ThreedAccessible.cpp threed/ThreedAccessible.h
  threed/SSCommand.cpp threed/SSCommand.h
  threed/SSPanel.cpp threed/SSPanel.h
  threed/SSOption.cpp threed/SSOption.h
  threed/SSCheck.cpp threed/SSCheck.h
  threed/SSFrame.cpp threed/SSFrame.h
  threed/ElasticRescaler.cpp threed/ElasticRescaler.h
  threed/FontSubstitutions.cpp threed/FontSubstitutions.h
)
